/*
 * Ties a print job to the lifetime of painter_, which is set exactly while a job is open.
 * activePainter begins the job on demand, NewPage advances it, and finish closes it for both
 * EndDoc and KillDoc, resets the page number and moves the current point home.
 */
#include "platform/widgets/PrinterSurface.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>

namespace morvalen::platform {

// Only a reference is kept, so the printer must outlive the surface, whose destructor may still
// end a job on it.
PrinterSurface::PrinterSurface(QPrinter& printer) : printer_(printer) {}

PrinterSurface::~PrinterSurface() {
    // A job left open goes to the printer rather than being lost.
    if (painter_) EndDoc();
}

void PrinterSurface::Cls() {
    CurrentX(ScaleLeft());
    CurrentY(ScaleTop());
}

QPainter* PrinterSurface::activePainter() {
    if (painter_) return painter_.get();
    auto painter = std::make_unique<QPainter>();
    // painter_ is set only after begin succeeds, so a failed start leaves no job open and the next
    // drawing call tries again.
    if (!painter->begin(&printer_)) {
        failed_ = true;
        return nullptr;
    }
    failed_ = false;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    painter_ = std::move(painter);
    page_ = 1;
    return painter_.get();
}

void PrinterSurface::NewPage() {
    if (!activePainter()) return;
    printer_.newPage();
    ++page_;
    CurrentX(ScaleLeft());
    CurrentY(ScaleTop());
}

void PrinterSurface::finish() {
    if (painter_) painter_->end();
    painter_.reset();
    page_ = 0;
    CurrentX(ScaleLeft());
    CurrentY(ScaleTop());
}

void PrinterSurface::EndDoc() { finish(); }

void PrinterSurface::KillDoc() {
    if (!painter_) return;
    // The abort has to come before finish, because ending the painter would complete the job.
    const bool aborted = printer_.abort();
    finish();
    // A file job the printer could not abort is removed, so no partial document remains.
    if (!aborted && !printer_.outputFileName().isEmpty()) QFile::remove(printer_.outputFileName());
}

int PrinterSurface::Orientation() const {
    return printer_.pageLayout().orientation() == QPageLayout::Landscape ? vbPRORLandscape : vbPRORPortrait;
}

void PrinterSurface::Orientation(int orientation) {
    printer_.setPageOrientation(orientation == vbPRORLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

QSizeF PrinterSurface::deviceSize() const { return printer_.pageRect(QPrinter::DevicePixel).size(); }

double PrinterSurface::deviceDpi() const { return printer_.resolution() > 0 ? printer_.resolution() : 600; }

// From millimetres, which the page layout keeps unrounded (points and inches are rounded).
double PrinterSurface::Width() const {
    // An inch is 25.4 millimetres or 1440 twips, so a paper width of 210 mm gives about 11905.5.
    return printer_.pageLayout().fullRect(QPageLayout::Millimeter).width() / 25.4 * 1440.0;
}
double PrinterSurface::Height() const {
    return printer_.pageLayout().fullRect(QPageLayout::Millimeter).height() / 25.4 * 1440.0;
}

}  // namespace morvalen::platform
