// Tintora: start-up of the program.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle("Tintora 3.89");
  window.setCentralWidget(new QLabel("Tintora"));
  window.resize(1024, 700);
  window.show();
  return app.exec();
}
