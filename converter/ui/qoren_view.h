// CQorenView: the converter's form (dialog template IDD_QOREN2_FORM): two sorted lists of the
// current category's units, the input and output fields, and the Calculate button.
//
// The template creates the form as the frame's only view. The form reads the document's unit
// names, writes the input value and the two selected names into the document, and calls its
// Convert; it keeps nothing else.
#pragma once

#include <afxext.h>

#include "converter/core/qoren_doc.h"

class CQorenView : public CFormView {
    DECLARE_DYNCREATE(CQorenView)
protected:
    CQorenView();

public:
    ~CQorenView() override;

    CQorenDoc* GetDocument() const { return static_cast<CQorenDoc*>(m_pDocument); }

    CListBox m_lbOutputUnits;    // control IDC_OUTPUT_UNITS, the right-hand list
    CListBox m_lbInputUnits;     // control IDC_INPUT_UNITS, the left-hand list
    double m_dInputField = 0.0;  // the input field's value as last read or written
    double m_dOutputField = 0.0; // the output field's value as last read or written

protected:
    // The two lists (output first), then the input and the output field.
    void DoDataExchange(CDataExchange* pDX) override;
    // Empties both lists and adds every name of the document's array to each.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

public:
    // One conversion: read both fields, pass the value to the document, and when both lists
    // have a selection convert between the selected units and write both fields back.
    afx_msg void OnCalculate();

    DECLARE_MESSAGE_MAP()
};
