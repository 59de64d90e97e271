#pragma once
// The printer as a drawing surface. The print job begins with the first thing drawn (or the
// first NewPage) and goes to the printer with EndDoc; KillDoc throws the job away. The printer
// has no background colour (BackColor throws SurfaceError) and keeps twips as its scale unless
// the caller sets another. DrawWidth counts printer pixels.
#include <QPrinter>
#include <memory>

#include "platform/widgets/PainterSurface.h"

namespace morvalen::platform {

constexpr int vbPRORPortrait = 1;
constexpr int vbPRORLandscape = 2;

class PrinterSurface : public PainterSurface {
public:
    explicit PrinterSurface(QPrinter& printer);
    ~PrinterSurface() override;

    bool HasBackColor() const override { return false; }
    // The printer has no picture to clear: Cls only moves the current point home.
    void Cls() override;

    void NewPage() override;
    void EndDoc() override;
    void KillDoc() override;

    // Page number within the running job (1 once the job has begun, 0 before).
    int Page() const { return page_; }
    // Paper orientation; takes effect for the next job.
    int Orientation() const;
    void Orientation(int orientation);
    // True while a job is open; false again after EndDoc or KillDoc.
    bool Printing() const { return painter_ != nullptr; }
    // The last job could not begin (no printer, unwritable file).
    bool Failed() const { return failed_; }

    // Paper size in twips (the scale covers the printable area).
    double Width() const override;
    double Height() const override;

    QPrinter& printer() { return printer_; }

protected:
    QPainter* activePainter() override;
    QSizeF deviceSize() const override;
    double deviceDpi() const override;
    QPaintDevice* metricsDevice() const override { return &printer_; }
    void clearAll(RgbColor) override {}

private:
    void finish();

    QPrinter& printer_;
    std::unique_ptr<QPainter> painter_;
    int page_ = 0;
    bool failed_ = false;
};

}  // namespace morvalen::platform
