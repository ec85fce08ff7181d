#include "frame/shell/work_areas.h"

#include "frame/shell/application.h"

namespace talo {

std::shared_ptr<CursorBase> WorkAreas::Select(const QString& alias, std::shared_ptr<CursorBase> fresh) {
    const QString& tableName = fresh->Source().Name();
    if (const std::shared_ptr<CursorBase> open = cursors_.value(alias.toLower())) {
        Reselect(alias);
        if (&open->Source() == &fresh->Source()) return open;
        app_.Msg("TB : '" + tableName + "'\nAlias : '" + alias + "'\nDBF : '" + open->Source().Name() + "'.");
        return nullptr;
    }
    if (Open(alias, fresh)) return fresh;
    selected_.clear();
    app_.WaitWindow("File : \"" + tableName + "\" is in use or not found. Try Later", 5s);
    return nullptr;
}

bool WorkAreas::Reopen(const std::shared_ptr<CursorBase>& fresh) {
    return Open(fresh->Source().Name(), fresh);
}

bool WorkAreas::Open(const QString& alias, const std::shared_ptr<CursorBase>& fresh) {
    if (!app_.Guard([&] { fresh->Count(); })) return false;
    cursors_[alias.toLower()] = fresh;
    Reselect(alias);
    return true;
}

bool WorkAreas::CloseFile(const QString& alias) {
    if (cursors_.remove(alias.toLower()) > 0) selected_.clear();
    return true;
}

void WorkAreas::CloseAll() {
    cursors_.clear();
    selected_.clear();
}

void WorkAreas::Reselect(const QString& alias) { selected_ = IsOpen(alias) ? alias.toLower() : QString(); }

size_t WorkAreas::CountRecords() const {
    const std::shared_ptr<CursorBase> cursor = cursors_.value(selected_);
    return cursor && !cursor->AtEnd() ? cursor->Count() : 0;
}

}  // namespace talo
