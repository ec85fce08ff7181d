/*
 * Shows a document sheet by sheet in a scrollable, zoomable view and prints it to a printer or a
 * PDF file. The buttons and their keys change just two values, the sheet index and the zoom index;
 * UpdateForm then fits the view to them, and the view's paint function reads them when it draws.
 * Printing uses the same layout and document as the view, but goes through all of Qt's print
 * dialog first.
 */
#include "frame/forms/preview.h"

#include <QDir>
#include <QPrintDialog>
#include <QScrollArea>
#include <QScrollBar>

#include "frame/ctrls/frm.h"
#include "platform/print/page_painter.h"

namespace talo {
namespace {

constexpr std::array kZoomSteps{58, 75, 100, 125, 150, 200};  // percent; the first shows the whole sheet
// An index into kZoomSteps, not a percentage: step 2 is 100 percent.
constexpr size_t kActualSize = 2;
// 96 pixels to the inch of 25.4 mm, about 3.78 per millimetre: a width of 210 mm takes some 794
// pixels at 100 percent and 1587 at 200.
constexpr double kPixelsPerMillimetre = 96 / 25.4;
constexpr int kScrollStep = 60;

// Only the sheet in view is ever painted, so a long printout opens as fast as a short one.
class SheetView : public QWidget {
public:
    explicit SheetView(std::function<void(QPainter&, const QRectF&)> paint) : paint_(std::move(paint)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        paint_(painter, rect());
    }

private:
    std::function<void(QPainter&, const QRectF&)> paint_;
};

class Frm_Preview : public Form {
public:
    Frm_Preview(Application& application, const QString& layoutName, const Document& document)
        : Form(application, "f_preview", "Druckvorschau"),
          layout_(PageLayout::Load(app.files, layoutName)),
          document_(document) {
        // From here on the scroll area owns the view and deletes it.
        scroller_->setWidget(view_);
        scroller_->setAlignment(Qt::AlignCenter);
        scroller_->setBackgroundRole(QPalette::Dark);
        // The scroll area takes no focus, so the arrow keys are left to KeyPress.
        scroller_->setFocusPolicy(Qt::NoFocus);
        SetBody({*scroller_});

        auto& print = Add<cmdprint>({.name = "cmdPrint", .tip = "drucken oder als PDF speichern (Ctrl+P)"},
                                    [this] { AskAndPrint(); });
        print.WithKey(Ctrl(Qt::Key_P));
        Footer().insertWidget(
            0,
            &QuietLabel(
                "PgUp, PgDn: blättern     + und -: Grösse     Ctrl+P: drucken oder PDF     Esc: schliessen"));
        // Turn clamps its argument, so the buttons need no check of their own at either end.
        // SheetCount() is one past the last index: with 5 sheets Turn(5) shows index 4.
        SetButtons(
            {position_, Button("top", "erste Seite (Home)", Qt::Key_Home, [this] { Turn(0); }),
             Button("previous", "vorherige Seite (PgUp)", Qt::Key_PageUp, [this] { Turn(sheet_ - 1); }),
             Button("next", "nächste Seite (PgDn)", Qt::Key_PageDown, [this] { Turn(sheet_ + 1); }),
             Button("bottom", "letzte Seite (End)", Qt::Key_End, [this] { Turn(document_.SheetCount()); }),
             Button("zoom-out", "verkleinern (-)", Qt::Key_Minus, [this] { zoom_ -= zoom_ > 0 ? 1 : 0; }),
             Button("zoom-in", "vergrössern (+)", Qt::Key_Plus,
                    [this] { zoom_ = std::min(zoom_ + 1, kZoomSteps.size() - 1); }),
             print, Add<cmdexit>({.name = "cmdExit"})});
        setMinimumSize(desktop_.size());
    }

private:
    // The key is registered plain, with Shift and with Ctrl, so that + also works on a keyboard
    // that needs Shift to type it.
    cmd& Button(const QString& picture, const QString& tip, Qt::Key key, std::function<void()> action) {
        return Add<cmd>({.name = picture, .tip = tip}, "", action)
            .WithPicture(picture)
            .WithKey(key)
            .WithKey(Shift(key))
            .WithKey(Ctrl(key));
    }

    // The button actions do not touch the widgets; this brings them into line with sheet_ and
    // zoom_. The explicit update() is needed after turning a page, when the size stays the same
    // and resize() alone would cause no repaint.
    void UpdateForm() override {
        view_->resize((kPaperMillimetres * kPixelsPerMillimetre * kZoomSteps.at(zoom_) / 100).toSize());
        view_->update();
        position_.setText(QString("Seite %1 von %2  ").arg(sheet_ + 1).arg(document_.SheetCount()));
    }

    // Scrolls by 60 pixels; the scroll bar itself keeps the value within its range. False leaves
    // other keys unhandled here.
    bool KeyPress(const Key& key) override {
        if (!key.Is(Qt::Key_Up) && !key.Is(Qt::Key_Down)) return false;
        QScrollBar& bar = *scroller_->verticalScrollBar();
        bar.setValue(bar.value() + (key.Is(Qt::Key_Up) ? -kScrollStep : kScrollStep));
        return true;
    }

    // Needs a document with at least one sheet, or the upper bound of the clamp would lie below
    // the lower. ReportDocument keeps to this by giving even an empty report one sheet. The new
    // sheet is shown from its top.
    void Turn(int sheet) {
        sheet_ = std::clamp(sheet, 0, document_.SheetCount() - 1);
        scroller_->verticalScrollBar()->setValue(0);
    }

    // Cancelling the dialog leaves the preview as it was. A failed PDF is reported here, while a
    // failure on a real printer is thrown on to the caller.
    void AskAndPrint() {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setDocName(SuggestedName());
        // The proposed path has to be set before the dialog is created on this printer, so that
        // the dialog starts from it.
        if (printer.outputFormat() == QPrinter::PdfFormat) {
            printer.setOutputFileName(QDir::home().filePath(SuggestedName() + ".pdf"));
        }
        QPrintDialog dialog(&printer, window());
        dialog.setMinMax(1, document_.SheetCount());
        const bool accepted = dialog.exec() == QDialog::Accepted;
        window()->activateWindow();
        if (!accepted) return;

        try {
            // The notice lives inside the try block, so it is gone before the handler below shows
            // its message.
            const WaitNotice notice(desktop_);
            Print(printer, app.files, layout_, document_, [&](int sheet) {
                // Sheets count from 0, so the notice changes at pages 1, 21, 41 and so on, not for
                // each sheet.
                if (sheet % 20 != 0) return;
                notice.Show(
                    QString("Seite %1 von %2 wird gedruckt").arg(sheet + 1).arg(document_.SheetCount()));
            });
        } catch (const Failure& failure) {
            if (printer.outputFormat() != QPrinter::PdfFormat) throw;
            // The user chose the file and can choose another: the preview stays open.
            app.Msg("Die PDF-Datei " + QDir::toNativeSeparators(printer.outputFileName()) +
                        " kann nicht geschrieben werden.\n\n" + failure.text,
                    MsgBox::Warning);
        }
    }

    // Slashes would be read as folders in the PDF path and become hyphens; the title also loses
    // its spaces. "Muster/Co", 2013 and "Bilanz Total" give "Muster-Co 2013 BilanzTotal".
    QString SuggestedName() const {
        const QString title = document_.HeadCell(0, "PageTitle").remove(' ');
        return QString("%1 %2 %3")
            .arg(db.Firma().fname)
            .arg(db.Firma().bhjahr)
            .arg(title)
            .trimmed()
            .replace('/', '-')
            .replace('\\', '-');
    }

    const PageLayout layout_;
    // A reference, not a copy: the document must outlive the form. Preview sees to that by running
    // the form within its own call.
    const Document& document_;
    // Counts from 0, while the label, the print dialog and the progress notice count from 1.
    int sheet_ = 0;
    size_t zoom_ = kActualSize;
    QLabel& position_ = lbl({}, "lblPage");
    QScrollArea* scroller_ = new QScrollArea;
    // The lambda captures this and reads sheet_ at each paint, so turning a page needs no new
    // view.
    SheetView* view_ = new SheetView([this](QPainter& painter, const QRectF& paper) {
        PaintSheet(painter, paper, layout_, document_, sheet_);
    });
};

}  // namespace

void Preview(Application& app, const QString& layoutName, const Document& document) {
    Frm_Preview(app, layoutName, document).Run();
}

}  // namespace talo
