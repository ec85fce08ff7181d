/*
 * Paints the sheets of a document on a printer or into a PDF held in memory. `Print` chooses the
 * device, `PaintSheets` walks through the wanted sheets and starts pages, and `PaintSheet` scales
 * the painter so that everything below it works in fixed units per millimetre. Cells are drawn in
 * two passes: their texts are expanded first, because how far one may widen depends on which
 * neighbours turned out empty. Measuring and drawing share `FontOf`, so widths agree with what is
 * painted.
 */
#include "platform/print/page_painter.h"

#include <QBuffer>
#include <QPdfWriter>

#include "platform/failure.h"

namespace talo {
namespace {

// Everything is laid out at one fine resolution and then scaled, so that all devices agree.
constexpr double kUnitsPerMillimetre = 20;
// A point is 1/72 inch, or 25.4/72 mm, which makes about 7.06 units; a 10 point font gets 71
// pixels.
constexpr double kUnitsPerPoint = kUnitsPerMillimetre * 25.4 / 72;
constexpr double kRuleBelowBaseline = 0.8;
constexpr double kDoubleRuleGap = 0.4;
constexpr double kRuleWeight = 0.15;
constexpr double kGapBetweenCells = 1.5;

using CellSource = std::function<QString(const QString& name)>;

// Replaces each "{name}" by what `source` gives for it; that text is not expanded again. A brace
// that is never closed is copied as it stands.
QString Expand(const QString& pattern, const CellSource& source) {
    QString text;
    for (qsizetype at = 0; at < pattern.size();) {
        const qsizetype end = pattern[at] == u'{' ? pattern.indexOf(u'}', at) : -1;
        text += end < 0 ? QString(pattern[at]) : source(pattern.mid(at + 1, end - at - 1));
        // Goes on after the closing brace, or by one character when there was none: in "No. {nr}"
        // the brace at 4 closes at 7, the name is the 2 characters from 5, and `at` becomes 8.
        at = std::max(at, end) + 1;
    }
    return text;
}

void DrawRule(QPainter& painter, const PageLayout::Rule& rule) {
    const QRectF millimetres(rule.x, rule.y, rule.width, rule.weight);
    painter.fillRect(QTransform::fromScale(kUnitsPerMillimetre, kUnitsPerMillimetre).mapRect(millimetres),
                     Qt::black);
}

QFont FontOf(const PageLayout::Cell& cell) {
    QFont font("Liberation Sans");
    // Pixels rather than points, because a pixel here is one layout unit; a size in points would
    // depend on the device's resolution.
    font.setPixelSize(qRound(cell.size * kUnitsPerPoint));
    font.setBold(cell.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);  // the pair "11" would push a column of figures out of line
    return font;
}

// Returns the width that the text took, in millimetres.
double DrawText(QPainter& painter, const PageLayout::Cell& cell, const QString& text) {
    const QFont font = FontOf(cell);
    const double natural = NaturalWidth(cell, text);
    const double width = std::min(natural, cell.width);
    // The share of the unused width that goes to the left of the text: 30 mm of text in a 40 mm
    // cell starts 10 mm in when aligned right, 5 mm when centred.
    const double share = cell.alignment == Qt::AlignRight ? 1 : cell.alignment == Qt::AlignHCenter ? 0.5 : 0;
    painter.save();
    painter.translate(QPointF(cell.x + (cell.width - width) * share, cell.y) * kUnitsPerMillimetre);
    // Text too wide for its cell is squeezed horizontally and keeps its height: 50 mm in a 40 mm
    // cell is drawn at 0.8. This follows the translation, so the squeeze leaves the starting point
    // alone.
    if (width < natural) painter.scale(width / natural, 1);
    painter.setFont(font);
    painter.setPen(cell.quiet ? QColor(90, 90, 90) : Qt::black);
    painter.drawText(QPointF(), text);
    painter.restore();
    return width;
}

void DrawCell(QPainter& painter, PageLayout::Cell cell, const QString& text, const QString& style) {
    // Has to precede the drawing, as bold text is wider and the "UB" rule takes its length from
    // the text drawn. "U" and "D" rule the full cell, even an empty one.
    cell.bold = cell.bold || style == "UB";
    const double textWidth = text.isEmpty() ? 0 : DrawText(painter, cell, text);
    const double y = cell.y + kRuleBelowBaseline;
    if (style == "UB") DrawRule(painter, {cell.x, y - 0.1, textWidth, kRuleWeight});
    if (style == "U" || style == "D") DrawRule(painter, {cell.x, y, cell.width, kRuleWeight});
    if (style == "D") DrawRule(painter, {cell.x, y + kDoubleRuleGap, cell.width, kRuleWeight});
}

void DrawCells(QPainter& painter, const std::vector<PageLayout::Cell>& cells, double top,
               const CellSource& source) {
    QStringList texts;
    // Trimmed, so that a cell of mere blanks counts as empty and leaves its room to a neighbour.
    // `texts` keeps the order of `cells`, as both are read by the same index.
    for (const PageLayout::Cell& cell : cells) texts << Expand(cell.text, source).trimmed();

    std::vector<PageLayout::Cell> laidOut = WithRoomTaken(cells, texts);
    for (size_t index = 0; index < laidOut.size(); ++index) {
        PageLayout::Cell& cell = laidOut[index];
        cell.y += top;
        DrawCell(painter, cell, texts[index], cell.style.isEmpty() ? QString() : source(cell.style));
    }
}

[[noreturn]] void FailToPrint() {
    throw Failure(ErrorNumber::PrintFailed, "Der Ausdruck ist misslungen.", "print");
}

void PaintSheets(QPagedPaintDevice& device, const QPageRanges& wanted, const PageLayout& layout,
                 const Document& document, const std::function<void(int)>& onSheet) {
    QPainter painter;
    if (!painter.begin(&device)) FailToPrint();
    const QRect page = device.pageLayout().fullRectPixels(device.logicalDpiX());
    // The largest area of the paper's proportions that fits the page, from its top left corner; a
    // page of another shape leaves a strip unused.
    const QRectF paper({}, kPaperMillimetres.scaled(page.size(), Qt::KeepAspectRatio));
    bool first = true;
    for (int sheet = 0; sheet < document.SheetCount(); ++sheet) {
        // Page ranges count from 1, sheets from 0; an empty range means the whole document.
        if (!wanted.isEmpty() && !wanted.contains(sheet + 1)) continue;
        // `begin` has already opened the first page. A new one is due only before later sheets
        // that are printed, so a range of 2-3 starts with no blank page.
        if (!std::exchange(first, false) && !device.newPage()) FailToPrint();
        onSheet(sheet);
        PaintSheet(painter, paper, layout, document, sheet);
    }
    if (!painter.end()) FailToPrint();
}

}  // namespace

double NaturalWidth(const PageLayout::Cell& cell, const QString& text) {
    return QFontMetricsF(FontOf(cell)).horizontalAdvance(text) / kUnitsPerMillimetre;
}

std::vector<PageLayout::Cell> WithRoomTaken(const std::vector<PageLayout::Cell>& cells,
                                            const QStringList& texts) {
    std::vector<PageLayout::Cell> laidOut = cells;
    for (size_t index = 0; index < cells.size(); ++index) {
        const PageLayout::Cell& cell = cells[index];
        double end = cell.flowsTo;
        for (size_t other = 0; end > 0 && other < cells.size(); ++other) {
            // Neighbours share the very same `y` and start further right; the order of the cells
            // in the list does not matter.
            const bool inTheWay =
                cells[other].y == cell.y && cells[other].x > cell.x && !texts[other].isEmpty();
            if (inTheWay) end = std::min(end, cells[other].x - kGapBetweenCells);
        }
        // Never narrower than the layout says. A cell at 10, 30 wide, flowing to 100, with a
        // filled neighbour at 70, ends at 68.5 and becomes 58.5 wide; with the neighbour at 35 it
        // stays at 30.
        laidOut[index].width = std::max(cell.width, end - cell.x);
    }
    return laidOut;
}

void PaintSheet(QPainter& painter, const QRectF& paper, const PageLayout& layout, const Document& document,
                int sheet) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(paper.topLeft());
    // Device pixels for one layout unit: 210 mm of paper are 4200 units, so 2100 pixels across
    // give 0.5.
    const double scale = paper.width() / (kPaperMillimetres.width() * kUnitsPerMillimetre);
    painter.scale(scale, scale);

    const PageLayout own = layout.ForSheet(document, sheet);
    for (const PageLayout::Rule& rule : own.rules) DrawRule(painter, rule);
    DrawCells(painter, own.head, 0, [&](const QString& name) { return document.HeadCell(sheet, name); });
    for (int line = 0; line < document.LineCount(sheet); ++line) {
        DrawCells(painter, own.line, own.firstLine + line * own.lineHeight,
                  [&](const QString& name) { return document.LineCell(sheet, line, name); });
    }
    painter.restore();
}

void Print(QPrinter& printer, const Files& files, const PageLayout& layout, const Document& document,
           const std::function<void(int sheet)>& onSheet) {
    if (printer.outputFormat() != QPrinter::PdfFormat) {
        // Puts the origin at the corner of the sheet instead of the printable area, to match
        // `fullRectPixels`.
        printer.setFullPage(true);
        return PaintSheets(printer, printer.pageRanges(), layout, document, onSheet);
    }
    // Qt does not report a PDF file that it could not write to the end, so we write it ourselves.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setTitle(printer.docName());
    writer.setCreator("TALO");
    writer.setPageLayout({QPageSize(QPageSize::A4), QPageLayout::Portrait, {}});
    // Returns after the painter has ended, which completes the PDF in the buffer. If painting
    // fails, the exception passes by the write below and the target file is not touched.
    PaintSheets(writer, printer.pageRanges(), layout, document, onSheet);
    // The name comes from the print dialog: a path of the computer, not a name of the settings.
    files.WriteNativeFile(printer.outputFileName(), pdf.data());
}

}  // namespace talo
