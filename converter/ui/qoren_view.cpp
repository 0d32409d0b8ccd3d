#include "qoren_view.h"

#include "resource.h"

IMPLEMENT_DYNCREATE(CQorenView, CFormView)

BEGIN_MESSAGE_MAP(CQorenView, CFormView)
ON_BN_CLICKED(IDC_CALCULATE, &CQorenView::OnCalculate)
END_MESSAGE_MAP()

CQorenView::CQorenView() : CFormView(IDD_QOREN2_FORM) {}

CQorenView::~CQorenView() = default;

void CQorenView::DoDataExchange(CDataExchange* pDX) {
    CFormView::DoDataExchange(pDX);
    // The order matters: a rejected field stops the exchange, so the output field is read only
    // when the input field was accepted.
    DDX_Control(pDX, IDC_OUTPUT_UNITS, m_lbOutputUnits);
    DDX_Control(pDX, IDC_INPUT_UNITS, m_lbInputUnits);
    DDX_Text(pDX, IDC_INPUT_VALUE, m_dInputField);
    DDX_Text(pDX, IDC_OUTPUT_VALUE, m_dOutputField);
}

void CQorenView::OnUpdate(CView*, LPARAM, CObject*) {
    CQorenDoc* pDoc = GetDocument();
    m_lbInputUnits.ResetContent();
    m_lbOutputUnits.ResetContent();
    if (pDoc == nullptr) {
        return;
    }
    for (INT_PTR i = 0; i < pDoc->m_arrUnitNames.GetSize(); ++i) {
        m_lbInputUnits.AddString(pDoc->m_arrUnitNames[i]);
        m_lbOutputUnits.AddString(pDoc->m_arrUnitNames[i]);
    }
}

void CQorenView::OnCalculate() {
    // A rejected field has already been reported; the conversion goes on with the value the
    // field held before, which the final exchange then shows again.
    UpdateData(TRUE);
    CQorenDoc* pDoc = GetDocument();
    pDoc->m_dInputValue = m_dInputField;
    const int nInput = m_lbInputUnits.GetCurSel();
    const int nOutput = m_lbOutputUnits.GetCurSel();
    if (nInput == LB_ERR || nOutput == LB_ERR) {
        return;
    }
    m_lbInputUnits.GetText(nInput, pDoc->m_strInputUnit);
    m_lbOutputUnits.GetText(nOutput, pDoc->m_strOutputUnit);
    m_dOutputField = pDoc->Convert();
    UpdateData(FALSE);
}
