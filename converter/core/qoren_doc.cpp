/*
 * Holds the converter's current unit category and that category's unit names, and turns the form's
 * chosen names and value into a result. Each menu command funnels into SelectCategory, which
 * refills the name list from the catalogue and then notifies the views. Convert later maps the
 * form's two names back to catalogue positions through that same list, so the list must mirror the
 * current category's table, in the same order.
 */
#include "qoren_doc.h"

IMPLEMENT_DYNCREATE(CQorenDoc, CDocument)

BEGIN_MESSAGE_MAP(CQorenDoc, CDocument)
ON_COMMAND(ID_UNITS_ACCELERATION, &CQorenDoc::OnUnitsAcceleration)
ON_COMMAND(ID_UNITS_AREA, &CQorenDoc::OnUnitsArea)
ON_COMMAND(ID_UNITS_DENSITY, &CQorenDoc::OnUnitsDensity)
ON_COMMAND(ID_UNITS_ENERGY, &CQorenDoc::OnUnitsEnergy)
ON_COMMAND(ID_UNITS_FORCE, &CQorenDoc::OnUnitsForce)
ON_COMMAND(ID_UNITS_LENGTH, &CQorenDoc::OnUnitsLength)
ON_COMMAND(ID_UNITS_MASS, &CQorenDoc::OnUnitsMass)
ON_COMMAND(ID_UNITS_POWER, &CQorenDoc::OnUnitsPower)
ON_COMMAND(ID_UNITS_PRESSURE, &CQorenDoc::OnUnitsPressure)
ON_COMMAND(ID_UNITS_SPEED, &CQorenDoc::OnUnitsSpeed)
ON_COMMAND(ID_UNITS_TEMPERATURE, &CQorenDoc::OnUnitsTemperature)
ON_COMMAND(ID_UNITS_TIME, &CQorenDoc::OnUnitsTime)
ON_COMMAND(ID_UNITS_VOLUME, &CQorenDoc::OnUnitsVolume)
END_MESSAGE_MAP()

CQorenDoc::~CQorenDoc() = default;

// The order matters: LoadUnitNames reads m_nCategory, and the views must be told only after the
// list is refilled, or they would show the old category's names.
void CQorenDoc::SelectCategory(UnitCategory category) {
    m_nCategory = category;
    LoadUnitNames();
    UpdateAllViews(nullptr, 0, nullptr);
}

void CQorenDoc::OnUnitsAcceleration() {
    SelectCategory(UNIT_ACCELERATION);
}
void CQorenDoc::OnUnitsArea() {
    SelectCategory(UNIT_AREA);
}
void CQorenDoc::OnUnitsDensity() {
    SelectCategory(UNIT_DENSITY);
}
void CQorenDoc::OnUnitsEnergy() {
    SelectCategory(UNIT_ENERGY);
}
void CQorenDoc::OnUnitsForce() {
    SelectCategory(UNIT_FORCE);
}
void CQorenDoc::OnUnitsLength() {
    SelectCategory(UNIT_LENGTH);
}
void CQorenDoc::OnUnitsMass() {
    SelectCategory(UNIT_MASS);
}
void CQorenDoc::OnUnitsPower() {
    SelectCategory(UNIT_POWER);
}
void CQorenDoc::OnUnitsPressure() {
    SelectCategory(UNIT_PRESSURE);
}
void CQorenDoc::OnUnitsSpeed() {
    SelectCategory(UNIT_SPEED);
}
void CQorenDoc::OnUnitsTemperature() {
    SelectCategory(UNIT_TEMPERATURE);
}
void CQorenDoc::OnUnitsTime() {
    SelectCategory(UNIT_TIME);
}
void CQorenDoc::OnUnitsVolume() {
    SelectCategory(UNIT_VOLUME);
}

void CQorenDoc::LoadUnitNames() {
    if (!UnitCatalogue::IsCategory(m_nCategory)) {
        return;
    }
    // The list is emptied first so that the new names start at position 0; appending to the old
    // list would move every position away from its catalogue index.
    m_arrUnitNames.RemoveAll();
    for (const Unit& unit : UnitCatalogue::Category(m_nCategory).units) {
        m_arrUnitNames.Add(unit.name);
    }
}

// Example: in Length, input "in" and output "mm" match at positions 3 and 0, so the catalogue
// converts 3 to 0, and an input of 2.0 becomes (25.4 / 1.0) * 2.0 = 50.8.
double CQorenDoc::Convert() {
    const INT_PTR n = m_arrUnitNames.GetSize();
    for (INT_PTR i = 0; i < n; ++i) {
        if (m_arrUnitNames[i] == GetInputUnit()) {
            for (INT_PTR j = 0; j < n; ++j) {
                if (m_arrUnitNames[j] == GetOutputUnit()) {
                    m_nInputIndex = static_cast<int>(i);
                    m_nOutputIndex = static_cast<int>(j);
                }
            }
        }
    }
    // Convert refuses indices outside the category's table and then stores nothing.
    UnitCatalogue::Convert(m_nCategory, m_nInputIndex, m_nOutputIndex, m_dInputValue,
                           &m_dOutputValue);
    return m_dOutputValue;
}

BOOL CQorenDoc::OnNewDocument() {
    return CDocument::OnNewDocument() ? TRUE : FALSE;
}

void CQorenDoc::Serialize(CArchive&) {}
