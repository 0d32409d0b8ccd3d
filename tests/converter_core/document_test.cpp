// The conversion document: category commands through the command route, the name look-up,
// conversions, and what survives a new document.
#include "converter/core/qoren_doc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// A view that records the updates it receives.
class RecordingView : public CView {
public:
    // One OnUpdate call: the sender, hint and hint object exactly as they were passed in, plus the
    // size of the document's name array read during the call.
    struct Update {
        CView* sender;
        LPARAM hint;
        CObject* hintObject;
        // Read from the document while the notification runs, not afterwards, so a value below the
        // category's count would mean the views were told before the names were loaded.
        INT_PTR names;
    };
    std::vector<Update> updates;

protected:
    // The cast relies on the view being attached to a CQorenDoc with AddView; each test does that
    // before sending commands, so GetDocument is set when updates arrive.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override {
        auto* doc = static_cast<CQorenDoc*>(GetDocument());
        updates.push_back({pSender, lHint, pHint, doc->m_arrUnitNames.GetSize()});
    }
    // Drawing is never exercised; the override only satisfies CView's pure virtual OnDraw.
    void OnDraw(CDC*) override {}
};

// Copies the names out in order, so whole lists can be compared with EXPECT_EQ and printed on
// failure.
std::vector<std::string> Names(const CQorenDoc& doc) {
    std::vector<std::string> names;
    for (INT_PTR i = 0; i < doc.m_arrUnitNames.GetSize(); ++i) {
        names.emplace_back(doc.m_arrUnitNames[i]);
    }
    return names;
}

// Sends the id down the route a menu choice takes: OnCmdMsg with CN_COMMAND and no extra or
// handler-info pointers searches the message map, runs the matching handler and returns nonzero
// only when one was found.
BOOL Pick(CQorenDoc& doc, UINT id) {
    return doc.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
}

// Fills the three inputs Convert reads and runs it; Convert looks both names up in the current
// list, so callers pass names rather than indices.
double ConvertNames(CQorenDoc& doc, double x, const char* from, const char* to) {
    doc.m_dInputValue = x;
    doc.m_strInputUnit = from;
    doc.m_strOutputUnit = to;
    return doc.Convert();
}

// A value of -1 in the category and in both indices marks that nothing has been chosen yet; the
// lookup tests further down rely on these sentinels.
TEST(DocumentStart, HasNoCategoryAndDefinedValues) {
    CQorenDoc doc;
    EXPECT_EQ(doc.m_nCategory, -1);
    EXPECT_EQ(doc.m_nInputIndex, -1);
    EXPECT_EQ(doc.m_nOutputIndex, -1);
    EXPECT_EQ(doc.m_dInputValue, 0.0);
    EXPECT_EQ(doc.m_dOutputValue, 0.0);
    EXPECT_EQ(doc.m_arrUnitNames.GetSize(), 0);
    EXPECT_TRUE(doc.GetInputUnit().IsEmpty());
    EXPECT_TRUE(doc.GetOutputUnit().IsEmpty());
    EXPECT_FALSE(doc.IsModified());
}

// CreateObject succeeds only for a class declared for dynamic creation, which is how MFC document
// templates build a new document; the checks also confirm that the class chain reaches CDocument.
TEST(DocumentStart, IsCreatedThroughItsRunTimeClass) {
    const CRuntimeClass* rc = RUNTIME_CLASS(CQorenDoc);
    EXPECT_STREQ(rc->m_lpszClassName, "CQorenDoc");
    std::unique_ptr<CObject> obj(rc->CreateObject());
    ASSERT_NE(obj, nullptr);
    EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CQorenDoc)));
    EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CDocument)));
    EXPECT_EQ(obj->GetRuntimeClass(), rc);
}

// Each command id picks its category through the message map and refills the names.
struct CommandRow {
    UINT id;
    // Value expected in m_nCategory; the thirteen categories run from 0 to 12 in the order they
    // are listed below.
    int category;
    // Expected name count, also used to index the last name, so it must be at least 1.
    INT_PTR count;
    const char* first;
    const char* last;
};

// Google Test finds this overload by argument lookup and uses it when it prints a failing row.
void PrintTo(const CommandRow& r, std::ostream* os) {
    *os << "command " << r.id;
}

class CategoryCommand : public testing::TestWithParam<CommandRow> {};

// One command must store the category, fill the names and send exactly one update with no sender,
// hint 0 and no hint object, and only after the names are in place.
TEST_P(CategoryCommand, StoresTheCategoryLoadsItsNamesAndNotifiesTheViews) {
    const CommandRow& r = GetParam();
    CQorenDoc doc;
    RecordingView view;
    doc.AddView(&view);
    EXPECT_NE(Pick(doc, r.id), FALSE);
    EXPECT_EQ(doc.m_nCategory, r.category);
    ASSERT_EQ(doc.m_arrUnitNames.GetSize(), r.count);
    EXPECT_STREQ(doc.m_arrUnitNames[0], r.first);
    EXPECT_STREQ(doc.m_arrUnitNames[r.count - 1], r.last);
    ASSERT_EQ(view.updates.size(), 1u);
    EXPECT_EQ(view.updates[0].sender, nullptr);
    EXPECT_EQ(view.updates[0].hint, 0);
    EXPECT_EQ(view.updates[0].hintObject, nullptr);
    EXPECT_EQ(view.updates[0].names, r.count) << "views are told after the names are loaded";
}

// Test names are the numeric command ids, since Google Test accepts only letters, digits and
// underscores in generated names.
INSTANTIATE_TEST_SUITE_P(
    Thirteen, CategoryCommand,
    testing::Values(CommandRow{ID_UNITS_ACCELERATION, 0, 4, "m/sec^2", "in/sec^2"},
                    CommandRow{ID_UNITS_AREA, 1, 9, "m^2 [sq. meter]", "cm^2 [sq. centimeters]"},
                    CommandRow{ID_UNITS_DENSITY, 2, 5, "kilograms/meter^3", "slug/foot^3"},
                    CommandRow{ID_UNITS_ENERGY, 3, 10, "Joules", "l-atm"},
                    CommandRow{ID_UNITS_FORCE, 4, 10, "Newton", "ton force (tonf)"},
                    CommandRow{ID_UNITS_LENGTH, 5, 18, "mm", "micron"},
                    CommandRow{ID_UNITS_MASS, 6, 11, "kilogram", "atomic mass unit (amu)"},
                    CommandRow{ID_UNITS_POWER, 7, 9, "watts", "Btu(mean)/min"},
                    CommandRow{ID_UNITS_PRESSURE, 8, 15, "newton/m^2", "torr (0 deg C)"},
                    CommandRow{ID_UNITS_SPEED, 9, 7, "meter/second", "mile/hour (U.S. statute)"},
                    CommandRow{ID_UNITS_TEMPERATURE, 10, 4, "Celsius", "kelvin"},
                    CommandRow{ID_UNITS_TIME, 11, 10, "seconds", "nano-second(ns)"},
                    CommandRow{ID_UNITS_VOLUME, 12, 27, "meter^3", "ounce(UK)"}),
    [](const testing::TestParamInfo<CommandRow>& info) { return std::to_string(info.param.id); });

// Ids with no entry in the document's message map return FALSE, so the rest of the command route
// can take them, and the category stays -1.
TEST(DocumentCommands, LeavesOtherCommandsAndUpdateRequestsToTheRestOfTheRoute) {
    CQorenDoc doc;
    EXPECT_FALSE(Pick(doc, 32770));
    EXPECT_FALSE(Pick(doc, 32784));
    EXPECT_FALSE(Pick(doc, 57600)); // new document: the application's
    // A CCmdUI with a matching id still finds nothing, because the map holds command entries only.
    CCmdUI ui;
    ui.m_nID = ID_UNITS_LENGTH;
    EXPECT_FALSE(doc.OnCmdMsg(ID_UNITS_LENGTH, CN_UPDATE_COMMAND_UI, &ui, nullptr))
        << "the document registers no update handlers";
    EXPECT_EQ(doc.m_nCategory, -1);
}

// With a non-null AFX_CMDHANDLERINFO, MFC's OnCmdMsg only reports the target and member function
// that would handle the id and returns TRUE; the unchanged category and the empty list show the
// handler did not run.
TEST(DocumentCommands, AnswersAHandlerQueryWithoutRunningTheHandler) {
    CQorenDoc doc;
    AFX_CMDHANDLERINFO info{nullptr, nullptr};
    EXPECT_TRUE(doc.OnCmdMsg(ID_UNITS_MASS, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &doc);
    EXPECT_NE(info.pmf, nullptr);
    EXPECT_EQ(doc.m_nCategory, -1);
    EXPECT_EQ(doc.m_arrUnitNames.GetSize(), 0);
}

// Picking the same category twice reloads an identical list and updates the views a second time,
// while the input, the output and the indices found for 1 ft -> in are all kept.
TEST(DocumentCommands, RepickingTheCategoryRebuildsTheSameNamesAndNotifiesAgain) {
    CQorenDoc doc;
    RecordingView view;
    doc.AddView(&view);
    Pick(doc, ID_UNITS_LENGTH);
    const auto before = Names(doc);
    ConvertNames(doc, 1.0, "ft", "in");
    Pick(doc, ID_UNITS_LENGTH);
    EXPECT_EQ(Names(doc), before);
    EXPECT_EQ(view.updates.size(), 2u);
    // The conversion in hand is untouched by the command.
    EXPECT_EQ(doc.m_nInputIndex, 4);
    EXPECT_EQ(doc.m_nOutputIndex, 3);
    EXPECT_EQ(doc.m_dOutputValue, 12.000000000000002);
}

// Indices in the other tests come from this order: mm 0, cm 1, m 2, in 3, ft 4. Names are compared
// byte for byte, so lookups must spell them exactly as listed here.
TEST(DocumentCommands, LengthNamesAreInCatalogueOrder) {
    CQorenDoc doc;
    Pick(doc, ID_UNITS_LENGTH);
    const std::vector<std::string> expected = {"mm",
                                               "cm",
                                               "m",
                                               "in",
                                               "ft",
                                               "yd",
                                               "km",
                                               "mi",
                                               "nmi",
                                               "lt-yr",
                                               "mil",
                                               "Ang",
                                               "fermi",
                                               "rod",
                                               "fath",
                                               "cubit",
                                               "league(international nautical",
                                               "micron"};
    EXPECT_EQ(Names(doc), expected);
}

// Conversions through the document: names in, indices found, result stored and returned.
struct DocConversionRow {
    const char* label;
    UINT command;
    double x;
    const char* from;
    const char* to;
    // Indices that Convert must find for the two names within the chosen category's list.
    int fromIndex;
    int toIndex;
    // Compared with EXPECT_EQ, so it must be the exact double that Convert gives, last bits
    // included.
    double expected;
};

void PrintTo(const DocConversionRow& r, std::ostream* os) {
    *os << r.label << ": " << r.x << " " << r.from << " -> " << r.to;
}

class DocumentConversion : public testing::TestWithParam<DocConversionRow> {};

// Convert returns the result and also stores it in m_dOutputValue; the input value and both unit
// names come back unchanged.
TEST_P(DocumentConversion, FindsTheIndicesByNameAndStoresTheResult) {
    const DocConversionRow& r = GetParam();
    CQorenDoc doc;
    Pick(doc, r.command);
    const double returned = ConvertNames(doc, r.x, r.from, r.to);
    EXPECT_EQ(returned, r.expected);
    EXPECT_EQ(doc.m_dOutputValue, r.expected);
    EXPECT_EQ(doc.m_nInputIndex, r.fromIndex);
    EXPECT_EQ(doc.m_nOutputIndex, r.toIndex);
    EXPECT_EQ(doc.m_dInputValue, r.x) << "Convert leaves the input alone";
    EXPECT_STREQ(doc.GetInputUnit(), r.from);
    EXPECT_STREQ(doc.GetOutputUnit(), r.to);
}

// 1 ft -> in gives 12.000000000000002 rather than 12, and that exact double is kept; the volume
// row checks that the last of the 27 names is found at index 26.
INSTANTIATE_TEST_SUITE_P(
    Examples, DocumentConversion,
    testing::Values(DocConversionRow{"FootToInch", ID_UNITS_LENGTH, 1.0, "ft", "in", 4, 3,
                                     12.000000000000002},
                    DocConversionRow{"SameUnitCopiesTheInput", ID_UNITS_SPEED, 5.0, "meter/second",
                                     "meter/second", 0, 0, 5.0},
                    DocConversionRow{"CelsiusToKelvin", ID_UNITS_TEMPERATURE, 100.0, "Celsius",
                                     "kelvin", 0, 3, 373.15},
                    DocConversionRow{"RankineToRankine", ID_UNITS_TEMPERATURE, -17.25, "Rankine",
                                     "Rankine", 2, 2, -17.25},
                    DocConversionRow{"LastVolumeUnit", ID_UNITS_VOLUME, 1.0, "meter^3", "ounce(UK)",
                                     0, 26, 1.0 / 2.84130625e-5}),
    [](const testing::TestParamInfo<DocConversionRow>& info) { return info.param.label; });

// Converting 100 Celsius -> Fahrenheit to 212 first sets indices 0 and 1, so every failing lookup
// below can be seen to leave them in place.
TEST(DocumentLookup, IsByteForByteIncludingLetterCase) {
    CQorenDoc doc;
    Pick(doc, ID_UNITS_TEMPERATURE);
    ConvertNames(doc, 100.0, "Celsius", "Fahrenheit");
    ASSERT_EQ(doc.m_dOutputValue, 212.0);
    const struct {
        const char* label;
        const char* from;
        const char* to;
    } rows[] = {
        {"other case", "celsius", "kelvin"},
        {"trailing blank", "Celsius ", "kelvin"},
        {"unknown to-unit", "Celsius", "Kelvin"},
        {"empty names", "", ""},
    };
    // Value 0 is converted each time, so a result of 32 shows that the old pair was used rather
    // than no pair at all.
    for (const auto& r : rows) {
        // Not found: Celsius -> Fahrenheit stays in place and converts the new value.
        EXPECT_EQ(ConvertNames(doc, 0.0, r.from, r.to), 32.0) << r.label;
        EXPECT_EQ(doc.m_nInputIndex, 0) << r.label;
        EXPECT_EQ(doc.m_nOutputIndex, 1) << r.label;
    }
}

// m -> cm leaves indices 2 and 1; parsec is not in the length list, so 3 m still converts with
// them, giving 300.
TEST(DocumentLookup, AFailedLookupReusesTheLastFoundIndices) {
    CQorenDoc doc;
    Pick(doc, ID_UNITS_LENGTH);
    ConvertNames(doc, 1.0, "m", "cm");
    // The indices of m -> cm are still in place: the new value converts with them.
    EXPECT_EQ(ConvertNames(doc, 3.0, "m", "parsec"), 300.0);
}

// With no category the list is empty and no name can be found; after length is chosen, one missing
// name still leaves the indices at -1, and Convert then returns 0 and leaves m_dOutputValue at 0.
TEST(DocumentLookup, ConvertsNothingBeforeAnyLookupSucceeded) {
    CQorenDoc doc;
    EXPECT_EQ(ConvertNames(doc, 5.0, "ft", "in"), 0.0) << "no category yet";
    Pick(doc, ID_UNITS_LENGTH);
    EXPECT_EQ(ConvertNames(doc, 5.0, "ft", "furlong"), 0.0) << "indices still -1";
    EXPECT_EQ(doc.m_nInputIndex, -1);
    EXPECT_EQ(doc.m_dOutputValue, 0.0);
}

// After 2 ounce(UK) -> yard^3 the input index is 26; a category of only 4 names leaves that index
// past its end, and Convert returns and keeps the previous result instead of using it.
TEST(DocumentLookup, IgnoresIndicesLeftFromALargerCategory) {
    const struct {
        const char* label;
        UINT smaller;
    } rows[] = {{"factor table", ID_UNITS_ACCELERATION}, {"temperature", ID_UNITS_TEMPERATURE}};
    for (const auto& r : rows) {
        CQorenDoc doc;
        Pick(doc, ID_UNITS_VOLUME);
        const double previous = ConvertNames(doc, 2.0, "ounce(UK)", "yard^3");
        ASSERT_EQ(doc.m_nInputIndex, 26);
        Pick(doc, r.smaller);
        EXPECT_EQ(ConvertNames(doc, 9.0, "ounce(UK)", "yard^3"), previous) << r.label;
        EXPECT_EQ(doc.m_dOutputValue, previous) << r.label;
    }
}

// Names from the new list are found at their own positions, replacing volume's 26 and 0 with hour
// 2 and minute 3, so 2 hours gives 120 minutes.
TEST(DocumentLookup, NewCategoryNamesFindNewIndices) {
    CQorenDoc doc;
    Pick(doc, ID_UNITS_VOLUME);
    ConvertNames(doc, 1.0, "ounce(UK)", "meter^3");
    Pick(doc, ID_UNITS_TIME);
    EXPECT_EQ(ConvertNames(doc, 2.0, "hour", "minute"), 120.0);
    EXPECT_EQ(doc.m_nInputIndex, 2);
    EXPECT_EQ(doc.m_nOutputIndex, 3);
}

// LoadUnitNames with a category outside 0 to 12 keeps the 10 time names, and Convert returns the
// stored 120 rather than 5 hours in minutes, which would be 300.
TEST(DocumentCategory, OutOfRangeChangesNothing) {
    for (int category : {-1, 13, 1000}) {
        CQorenDoc doc;
        Pick(doc, ID_UNITS_TIME);
        ConvertNames(doc, 2.0, "hour", "minute");
        doc.m_nCategory = category;
        doc.LoadUnitNames();
        EXPECT_EQ(doc.m_arrUnitNames.GetSize(), 10) << category;
        EXPECT_EQ(ConvertNames(doc, 5.0, "hour", "minute"), 120.0) << category;
    }
}

// OnNewDocument returns TRUE yet resets nothing: the category, names, units, indices and both
// values all survive, and the document stays unmodified.
TEST(DocumentLifeCycle, NewDocumentKeepsEverything) {
    CQorenDoc doc;
    Pick(doc, ID_UNITS_LENGTH);
    ConvertNames(doc, 1.0, "ft", "in");
    const auto names = Names(doc);
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.m_nCategory, UNIT_LENGTH);
    EXPECT_EQ(Names(doc), names);
    EXPECT_STREQ(doc.GetInputUnit(), "ft");
    EXPECT_STREQ(doc.GetOutputUnit(), "in");
    EXPECT_EQ(doc.m_nInputIndex, 4);
    EXPECT_EQ(doc.m_nOutputIndex, 3);
    EXPECT_EQ(doc.m_dInputValue, 1.0);
    EXPECT_EQ(doc.m_dOutputValue, 12.000000000000002);
    EXPECT_FALSE(doc.IsModified());
}

// Neither a category command nor Convert sets the modified flag.
TEST(DocumentLifeCycle, NeitherCommandsNorConversionsMarkItModified) {
    CQorenDoc doc;
    Pick(doc, ID_UNITS_AREA);
    ConvertNames(doc, 1.0, "acre", "hectare");
    EXPECT_FALSE(doc.IsModified());
}

// Only the command sends an update; Convert changes m_dOutputValue, here 1 acre to
// 0.40468564224000003 hectare, without telling the views, so any display of the result has to be
// refreshed by the caller.
TEST(DocumentLifeCycle, ConvertDoesNotNotifyTheViews) {
    CQorenDoc doc;
    RecordingView view;
    doc.AddView(&view);
    Pick(doc, ID_UNITS_AREA);
    ConvertNames(doc, 1.0, "acre", "hectare");
    EXPECT_EQ(view.updates.size(), 1u);
    EXPECT_EQ(doc.m_dOutputValue, 0.40468564224000003);
}

} // namespace
