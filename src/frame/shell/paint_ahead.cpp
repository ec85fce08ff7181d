#include "frame/shell/paint_ahead.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "frame/shell/desktop.h"
#include "frame/shell/look.h"

namespace talo {
namespace {

class Sample : public Window {
public:
    explicit Sample(Desktop& desktop) : Window(desktop, Characters()) {
        auto* rows = new QVBoxLayout;
        Content().addLayout(rows);
        for (const int boldSize : {-1, 0, 17}) {
            auto* text = new QLabel(Characters());
            if (boldSize >= 0) look::SetBold(*text, boldSize);
            rows->addWidget(text);
        }
        auto* group = new QGroupBox(Characters());
        auto* options = new QVBoxLayout(group);
        auto* option = new QRadioButton(Characters());
        option->setChecked(true);
        options->addWidget(option);
        options->addWidget(new QRadioButton(Characters()));
        options->addWidget(new QCheckBox(Characters()));
        rows->addWidget(group);
        rows->addWidget(new QLineEdit(Characters()));
        auto* button = new QPushButton(Characters());
        button->setDefault(true);
        rows->addWidget(button);
        // The pictures of a form's heading, in its size.
        for (const char* name : {"ledger", "coins", "scales"}) {
            auto* picture = new QLabel;
            picture->setPixmap(desktop.Icon(name).pixmap(26));
            rows->addWidget(picture);
        }
        auto* fixed = new QPlainTextEdit(Characters());
        fixed->setFont(look::FixedFont());
        rows->addWidget(fixed);
        SetActive(true);
    }

    void HandleKey(const Key& /*key*/) override {}

private:
    static QString Characters() {
        QString characters;
        for (char16_t code = 0x20; code < 0x7F; ++code) characters += QChar(code);
        return characters + QString::fromUtf8("äöüÄÖÜéèàç«»’–");
    }
};

}  // namespace

void PaintAhead(Desktop& desktop) {
    Sample sample(desktop);
    sample.resize(sample.ShownSize());
    QImage image(sample.size(), QImage::Format_ARGB32_Premultiplied);
    sample.render(&image);
}

}  // namespace talo
