#include "frame/shell/look.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace talo::look {
namespace {

constexpr int kFontSize = 13;

QFont FontOf(const char* family) {
    QFont font(family);
    font.setPixelSize(kFontSize);
    return font;
}

}  // namespace

void Apply() {
    QApplication::setStyle("Fusion");
    QApplication::setFont(FontOf("Liberation Sans"));

    QPalette palette(QColor(250, 250, 251), kWindow);
    palette.setColor(QPalette::Base, kField);
    palette.setColor(QPalette::Highlight, QColor(49, 106, 197));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
        palette.setColor(role, kText);
        palette.setColor(QPalette::Disabled, role, QColor(140, 146, 156));
    }
    QApplication::setPalette(palette);

    auto* german = new QTranslator(qApp);
    if (german->load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(german);
    }
}

QFont FixedFont() { return FontOf("Liberation Mono"); }

void SetBold(QWidget& widget, int pixelSize) {
    QFont font = widget.font();
    font.setBold(true);
    if (pixelSize > 0) font.setPixelSize(pixelSize);
    widget.setFont(font);
}

void SetColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

int WidthOf(const QWidget& widget, int characters) {
    return widget.fontMetrics().horizontalAdvance(QString(characters, u'0')) + 14;
}

}  // namespace talo::look
