#pragma once

#include <QPainter>
#include <QPrinter>

#include <functional>

#include "platform/print/document.h"
#include "platform/print/page_layout.h"

namespace talo {

constexpr QSizeF kPaperMillimetres(210, 297);

// The one painter for screen, printer and PDF. A text too wide for its cell is condensed, never cut.
void PaintSheet(QPainter& painter, const QRectF& paper, const PageLayout& layout, const Document& document,
                int sheet);

// The width of the text at its cell's type size, in millimetres, before any condensing.
double NaturalWidth(const PageLayout::Cell& cell, const QString& text);

// The cells of one line with the texts that they are to show: a cell that flows takes the room up to the
// next cell that shows something.
std::vector<PageLayout::Cell> WithRoomTaken(const std::vector<PageLayout::Cell>& cells,
                                            const QStringList& texts);

// Prints the sheets that the printer is set to, or writes them to its PDF file, which is named as the
// computer names it.
void Print(QPrinter& printer, const Files& files, const PageLayout& layout, const Document& document,
           const std::function<void(int sheet)>& onSheet);

}  // namespace talo
