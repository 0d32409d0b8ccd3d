// The Qt widgets behind windows of registered classes: the frame (non-client parts, menu
// bar, scroll bars) and the client area (class background, program drawing, mouse input).
#pragma once

#include "win32_internal.h"

#include <QScrollBar>
#include <QWidget>

namespace win32 {

class ClientWidget : public QWidget {
public:
    ClientWidget(HWND hwnd, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void postMouse(UINT msg, QMouseEvent* event);
    HWND hwnd_;
};

class FrameWidget : public QWidget {
public:
    FrameWidget(HWND hwnd, QWidget* parentClient);

    QWidget* client() const { return client_; }
    // The scroll bar widget, made when first needed.
    QScrollBar* scrollBar(int bar);
    // Places the Qt window, the menu bar, the client area and the scroll bars from the
    // window's rectangle and styles: the program placed or restyled the window.
    void layoutFromModel();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Places what lies inside the Qt window (menu bar, client area, scroll bars) for the
    // window's current rectangle; never moves or sizes a top-level Qt window.
    void layoutInside();
    // The window system moved or sized a top-level window (its answer to a placement, the
    // user dragging or resizing, maximise and restore): the window's rectangle follows it.
    void followWindowSystem();

    HWND hwnd_;
    ClientWidget* client_;
    QScrollBar* vscroll_ = nullptr;
    QScrollBar* hscroll_ = nullptr;
    bool applying_ = false;
};

// Classic 3-D borders.
void DrawEdge3D(QPainter& p, QRect r, bool sunken, bool thick);

} // namespace win32
