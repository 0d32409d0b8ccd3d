// CQorenDoc: the converter's document. It holds the current unit category, that category's unit
// names in catalogue order, the conversion in hand and its result; it handles the thirteen
// category commands and performs the conversion.
//
// Contract
// - The framework creates the one document through its run-time class ("CQorenDoc") and owns it
//   until the program ends; the document owns its strings and its name array. It stores nothing
//   and loads nothing (Serialize is empty) and never marks itself modified.
// - Category commands arrive through the framework's command route (OnCmdMsg with the ids of
//   unit_commands.h and CN_COMMAND). Each stores the category, refills m_arrUnitNames and tells
//   every view through UpdateAllViews(nullptr, 0, nullptr), even when the category is unchanged.
// - The form reads m_arrUnitNames (a position in it is a catalogue index), writes m_dInputValue,
//   m_strInputUnit and m_strOutputUnit, then calls Convert and shows what it returns. Convert
//   changes nothing but the two indices and m_dOutputValue, and notifies no view.
// - Before the first category command: m_nCategory is -1, both indices -1, both values 0.0,
//   the array and the names empty.
// - Single-threaded: every call comes from the user-interface thread.
#pragma once

#include <afxwin.h>

#include "unit_catalogue.h"
#include "unit_commands.h"

class CQorenDoc : public CDocument {
    DECLARE_DYNCREATE(CQorenDoc)
public:
    CQorenDoc() = default;
    ~CQorenDoc() override;

    double m_dInputValue = 0.0;  // written by the form before Convert
    double m_dOutputValue = 0.0; // the last result that Convert stored
    CString m_strInputUnit;      // from-unit name, written by the form
    CString m_strOutputUnit;     // to-unit name, written by the form
    int m_nInputIndex = -1;      // catalogue index of the from-unit, found by Convert
    int m_nOutputIndex = -1;     // catalogue index of the to-unit, found by Convert
    CStringArray m_arrUnitNames; // the current category's names, in catalogue order
    int m_nCategory = -1;        // the current UnitCategory; -1 before the first command

    // The category commands: store the category, LoadUnitNames, UpdateAllViews.
    afx_msg void OnUnitsAcceleration();
    afx_msg void OnUnitsArea();
    afx_msg void OnUnitsDensity();
    afx_msg void OnUnitsEnergy();
    afx_msg void OnUnitsForce();
    afx_msg void OnUnitsLength();
    afx_msg void OnUnitsMass();
    afx_msg void OnUnitsPower();
    afx_msg void OnUnitsPressure();
    afx_msg void OnUnitsSpeed();
    afx_msg void OnUnitsTemperature();
    afx_msg void OnUnitsTime();
    afx_msg void OnUnitsVolume();

    // Refills m_arrUnitNames with the names of m_nCategory in catalogue order; leaves the array
    // untouched when m_nCategory is not 0 .. 12.
    void LoadUnitNames();

    // Looks both names up in m_arrUnitNames (byte for byte; neither loop stops at a match, so a
    // later equal name would win) and, when both are found, stores their positions in the two
    // indices; otherwise the indices keep the values of the last successful look-up. Then stores
    // the conversion of m_dInputValue in m_dOutputValue and returns it. When the category or an
    // index does not fit the current table (no look-up ever succeeded, or indices left from a
    // larger category), nothing is stored and the previous result is returned.
    double Convert();

    CString GetInputUnit() const { return m_strInputUnit; }
    CString GetOutputUnit() const { return m_strOutputUnit; }

    // The base's new-document work only; every field above keeps its value.
    BOOL OnNewDocument() override;
    // Stores nothing and loads nothing.
    void Serialize(CArchive& ar) override;

private:
    void SelectCategory(UnitCategory category);

    DECLARE_MESSAGE_MAP()
};
