#pragma once

// The base form, and with it the whole form library.

#include "frame/ctrls/binding.h"
#include "frame/ctrls/buttons.h"
#include "frame/ctrls/combo.h"
#include "frame/ctrls/fields.h"
#include "frame/ctrls/form.h"
#include "frame/ctrls/grid.h"
#include "frame/ctrls/layout.h"
#include "frame/ctrls/pages.h"
#include "frame/ctrls/progress_box.h"
#include "frame/ctrls/step_list.h"
#include "frame/ctrls/toolbar.h"
#include "frame/shell/look.h"

namespace talo {

// A form that shows which company-year is loaded, and usually a heading with the decorative pictures.
class frm : public Form {
public:
    frm(Application& application, const QString& name, const QString& caption = "TALO-Standard-Form");

protected:
    enum class Pictures { Shown, Hidden };

    // The remark under the heading is named "lblRemark".
    void SetHeading(const QString& heading, const QString& remark = {}, Pictures pictures = Pictures::Shown);
    // A read-only field of a company record that lasts as long as the form.
    template <class Member>
    txtcolor& CompanyField(const Company& company, Member member, const QString& label) {
        const Field<Company>& field = Company::Fields().Of(member);
        return Add<txtcolor>({.name = ControlName("txt", field.definition.name), .label = label},
                             Binding{.get = [&] { return field.get(company); }, .field = field.definition});
    }
    // The date of the last store, and after `timeLabel` its time.
    LabelledLine LastStore(const Company& company, const QString& timeLabel);
    // The lines that name a company-year and its last store.
    Item CompanyHeader(const Company& company);
    QLabel& Illustration(const QString& name, int size);
};

}  // namespace talo
