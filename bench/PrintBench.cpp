// The print layout dialog's preview of the 24-megapixel picture: one change
// of the picture's width (the preview picture is made again) and one move
// (it is not), each followed by a full repaint of the printable area, so
// that typing and dragging stay smooth.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

#include "bench/BenchSupport.h"
#include "collections/RealEdit.h"
#include "localization/Language.h"
#include "printing/Print.h"
#include "printing/PrintPreview.h"

namespace {

QApplication& Application() {
  static int argc = 1;
  static char name[] = "tintora_bench_printing";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication application(argc, argv);
  return application;
}

// The dialog over the picture on an A4 PDF printer at 600 dpi.
struct TPreviewBench {
  QApplication& App = Application();
  QTemporaryDir Folder;
  QPrinter Printer{QPrinter::HighResolution};
  TLanguage Texts;
  TLocalSettings Local;
  TPrintedImageList List;
  std::unique_ptr<TPrintForm> Form;

  TPreviewBench() {
    Printer.setOutputFormat(QPrinter::PdfFormat);
    Printer.setPageSize(QPageSize(QPageSize::A4));
    Printer.setResolution(600);
    auto printed = std::make_unique<TPrintedImage>();
    printed->Name = "bench.png";
    printed->Image = &BenchPicture();
    List.Add(std::move(printed));
    Form = std::make_unique<TPrintForm>(Texts, Printer, Local, Folder.filePath("Tintora.prn").toStdString());
    Form->SetImages(List);
    Form->show();
    QApplication::processEvents();
  }
  void Repaint() { Form->Preview().PrintedPage()->repaint(); }
};

// The edit goes back and forth between two values, as a user typing would.
void ChangeAndRepaint(benchmark::State& state, TRealEdit* TPrintForm::*edit, long double a, long double b) {
  TPreviewBench bench;
  int step = 0;
  for (auto _ : state) {
    ((*bench.Form).*edit)->SetValue(step++ % 2 ? a : b);
    bench.Repaint();
  }
}

void BM_PreviewWidthChange(benchmark::State& state) {
  ChangeAndRepaint(state, &TPrintForm::edtWidth, 150, 120);
}
BENCHMARK(BM_PreviewWidthChange)->Unit(benchmark::kMillisecond);

void BM_PreviewMove(benchmark::State& state) { ChangeAndRepaint(state, &TPrintForm::edtLeft, 30, 40); }
BENCHMARK(BM_PreviewMove)->Unit(benchmark::kMillisecond);

}  // namespace
