// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Printing: the print dialog, a PDF file as the printer, and documents and pages on it.
#include "platform/qt/views.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

namespace platform::qt {

struct QtPrinting::Impl {
    // Declared before the painter, so that it is destroyed after it: a painter must not outlive
    // the device it paints on.
    std::unique_ptr<QPrinter> printer;
    // Set exactly while a document is open; the page and text calls test it for that.
    std::unique_ptr<QPainter> printPainter;
    bool firstPage = true;
};

QtPrinting::QtPrinting(const QtBackend& windows)
    : windows_(windows), impl_(std::make_unique<Impl>()) {}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
QtPrinting::~QtPrinting() = default;

namespace {

// The printer's own font: a size in points, so that a page holds the same text at any
// resolution.
QFont printerFont() {
    QFont font(QString::fromLatin1(kFontFamily));
    font.setPointSize(10);
    font.setStyleHint(QFont::SansSerif);
    // No ligatures: a path like ".../config/..." keeps its letters when copied from a PDF.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

}  // namespace

bool QtPrinting::printDialog(Hwnd owner) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The owner's widget is the parent and deletes the dialog with itself, so the pointer has to
    // notice that.
    QPointer<QPrintDialog> dialog = new QPrintDialog(printer.get(), windows_.widget(owner));
    dialog->setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog->setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog->setWindowModality(Qt::ApplicationModal);
    bool finished = false;
    bool accepted = false;
    QObject::connect(dialog.data(), &QDialog::finished, [&finished, &accepted](int r) {
        finished = true;
        accepted = r == QDialog::Accepted;
    });
    dialog->open();
    // open() returns at once, so the wait happens here. If the dialog vanishes without finishing,
    // accepted stays false.
    runModalLoop([&finished, &dialog] { return finished || !dialog; });
    if (dialog) {
        // The handler above has the dialog as its receiver, so this cuts it before hiding and
        // deleting can reach the local flags.
        dialog->disconnect(dialog.data());
        dialog->hide();
        delete dialog.data();
    }
    // A cancelled dialog leaves the printer chosen earlier in place.
    if (!accepted)
        return false;
    impl_->printer = std::move(printer);
    return true;
}

bool QtPrinting::printToFile(const std::string& path) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Set outright, so the path need not end in ".pdf".
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(toQString(path));
    impl_->printer = std::move(printer);
    return true;
}

PrinterFacts QtPrinting::printerFacts() {
    QPrinter* printer = impl_->printer.get();
    if (!printer)
        return {};
    const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
    // Measured on the printer, not the screen: 10 points at 600 dots per inch are about 83 pixels.
    const QFontMetrics metrics(printerFont(), printer);
    return PrinterFacts{
        page.width(), page.height(),
        TextMetrics{metrics.height(), std::max(metrics.leading(), 0), averageCharWidth(metrics)}};
}

int QtPrinting::printStartDoc(const std::string& name) {
    QPrinter* printer = impl_->printer.get();
    // Needs a chosen printer, and refuses a second document while one is open.
    if (!printer || impl_->printPainter)
        return -1;
    printer->setDocName(toQString(name));
    auto painter = std::make_unique<QPainter>();
    // On failure the local painter is dropped and no document counts as open.
    if (!painter->begin(printer))
        return -1;
    painter->setFont(printerFont());
    painter->setPen(Qt::black);
    impl_->printPainter = std::move(painter);
    impl_->firstPage = true;
    return 1;
}

int QtPrinting::printStartPage() {
    if (!impl_->printPainter)
        return -1;
    // The painter opens the first page itself; every further one is asked for.
    if (!impl_->firstPage && !impl_->printer->newPage())
        return -1;
    // Three pages thus call newPage twice, before the second and the third.
    impl_->firstPage = false;
    return 1;
}

int QtPrinting::printEndPage() {
    // Nothing to finish here: the page is turned by the next printStartPage.
    return impl_->printPainter ? 1 : -1;
}

void QtPrinting::printText(int x, int y, const std::string& text, TextAlign align) {
    QPainter* painter = impl_->printPainter.get();
    if (!painter)
        return;
    const QString shown = toQString(text);
    const QFontMetrics metrics(painter->font(), impl_->printer.get());
    // For right alignment x is the right edge: x 500 and a width of 120 start the text at 380.
    const int left = align == TextAlign::Right ? x - metrics.horizontalAdvance(shown) : x;
    // Callers give the top of the line, while Qt draws from the baseline, hence the ascent.
    painter->drawText(left, y + metrics.ascent(), shown);
}

int QtPrinting::printEndDoc() {
    if (!impl_->printPainter)
        return -1;
    const bool ended = impl_->printPainter->end();
    // Dropped even when ending failed, so a new document can start on the same printer.
    impl_->printPainter.reset();
    return ended ? 1 : -1;
}

void QtPrinting::printAbortDoc() {
    if (!impl_->printPainter)
        return;
    // Aborted while the painter is still active, before end() would complete the job.
    impl_->printer->abort();
    impl_->printPainter->end();
    impl_->printPainter.reset();
}

void QtPrinting::printerReleased() {
    // The painter goes first, since its destructor ends an open document and needs the printer for
    // that.
    impl_->printPainter.reset();
    impl_->printer.reset();
}

}  // namespace platform::qt
