#include "main_frame.h"

#include "resource.h"

#include <iterator>

namespace {

// The toolbar's buttons, left to right: Area, Density and Acceleration first, then the rest in
// command order. Button i shows image i of the toolbar bitmap.
const UINT kButtons[] = {
    ID_UNITS_AREA,     ID_UNITS_DENSITY, ID_UNITS_ACCELERATION, ID_UNITS_ENERGY,
    ID_UNITS_FORCE,    ID_UNITS_LENGTH,  ID_UNITS_MASS,         ID_UNITS_POWER,
    ID_UNITS_PRESSURE, ID_UNITS_SPEED,   ID_UNITS_TEMPERATURE,  ID_UNITS_TIME,
    ID_UNITS_VOLUME,
};

// The status bar's panes: the message pane, then the key indicators.
const UINT kIndicators[] = {
    ID_SEPARATOR,
    ID_INDICATOR_CAPS,
    ID_INDICATOR_NUM,
    ID_INDICATOR_SCRL,
};

constexpr DWORD kToolBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS;
constexpr DWORD kStatusBarStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM;
static_assert(kToolBarStyle == 0x50002810);
static_assert(kStatusBarStyle == 0x50008200);
static_assert(ID_VIEW_TOOLBAR == AFX_IDW_TOOLBAR && ID_VIEW_STATUS_BAR == AFX_IDW_STATUS_BAR,
              "the View toggles find their bars by these ids");

} // namespace

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

CMainFrame::~CMainFrame() = default;

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    if (!m_wndToolBar.Create(this, kToolBarStyle, AFX_IDW_TOOLBAR)) {
        return -1;
    }
    m_wndToolBar.SetSizes(SIZE{29, 29}, SIZE{23, 23});
    if (!m_wndToolBar.LoadBitmap(IDR_MAINFRAME)) {
        return -1;
    }
    if (!m_wndToolBar.SetButtons(kButtons, static_cast<int>(std::size(kButtons)))) {
        return -1;
    }
    if (!m_wndStatusBar.Create(this, kStatusBarStyle, AFX_IDW_STATUS_BAR)) {
        return -1;
    }
    if (!m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators)))) {
        return -1;
    }
    return 0;
}
