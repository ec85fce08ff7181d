#pragma once

#include "frame/ctrls/frm.h"

namespace talo {

// The journal for looking things up, which stays open beside an entry form.
class Frm_Buchungen : public frm {
public:
    explicit Frm_Buchungen(Application& application);

    // After a posting: the latest line shown becomes the current one.
    void ShowLatest();

private:
    void ApplyFilter();

    Cursor<JournalLine>& lines_ = Open(db.buch);
    int account_ = 0;
    QLabel& lblFilter = BoldLabel("alle Buchungen", "lblFilter");
};

}  // namespace talo
