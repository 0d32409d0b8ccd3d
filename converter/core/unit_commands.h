// Command ids of the thirteen unit categories. The menu, the toolbar and the document's message
// map all use these; the resource ids header includes this file instead of repeating them.
// A category's id is ID_UNITS_ACCELERATION plus its UnitCategory number (see unit_catalogue.h).
#pragma once

#define ID_UNITS_ACCELERATION 32771
#define ID_UNITS_AREA 32772
#define ID_UNITS_DENSITY 32773
#define ID_UNITS_ENERGY 32774
#define ID_UNITS_FORCE 32775
#define ID_UNITS_LENGTH 32776
#define ID_UNITS_MASS 32777
#define ID_UNITS_POWER 32778
#define ID_UNITS_PRESSURE 32779
#define ID_UNITS_SPEED 32780
#define ID_UNITS_TEMPERATURE 32781
#define ID_UNITS_TIME 32782
#define ID_UNITS_VOLUME 32783
