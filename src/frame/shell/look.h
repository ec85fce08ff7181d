#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

// The one look of all forms.
namespace talo::look {

constexpr QColor kAccent(31, 63, 104);
constexpr QColor kInactiveTitle(122, 137, 156);
constexpr QColor kWindow(243, 244, 246);
constexpr QColor kFocusedField(255, 255, 192);
constexpr QColor kField(255, 255, 255);
constexpr QColor kReadOnlyField(234, 236, 240);
constexpr QColor kCurrentRow(255, 255, 190);
constexpr QColor kCurrentRowOfCells(232, 238, 248);
constexpr QColor kTintedRow(220, 255, 220);
constexpr QColor kLoss(255, 128, 128);
constexpr QColor kText(20, 24, 31);
constexpr QColor kQuietText(84, 92, 104);
constexpr QColor kSuccess(0, 128, 0);
constexpr QColor kFailure(255, 0, 0);

constexpr int kMargin = 14;
constexpr int kSpacing = 8;
constexpr int kRowSpacing = 6;

// Style, palette, font and German standard texts for the whole program.
void Apply();

QFont FixedFont();
void SetBold(QWidget& widget, int pixelSize = 0);
void SetColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour);
// The width of so many digits in the widget's font, with a field's padding.
int WidthOf(const QWidget& widget, int characters);

}  // namespace talo::look
