// The floor the programs are held to: a bare Qt Widgets window with a menu bar, of a given size
// and title, written as any Qt program would be (default style, palette and fonts). The start-up
// benchmark times it beside each program, and the thread test counts its threads.
//
// Usage: bare_window TITLE WIDTH HEIGHT [MENU...]
//   WIDTH x HEIGHT is the window's own area with the menu bar; each MENU is a title on the bar.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: bare_window TITLE WIDTH HEIGHT [MENU...]\n");
        return 2;
    }
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QString::fromUtf8(argv[1]));
    for (int i = 4; i < argc; ++i)
        window.menuBar()->addMenu(QString::fromUtf8(argv[i]));
    window.resize(std::atoi(argv[2]), std::atoi(argv[3]));
    window.show();
    return app.exec();
}
