// Run-time classes: names, derivation and dynamic creation.
#include <afxwin.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// DECLARE_DYNAMIC gives the class a run-time class with a name and a base, but no creation, so its
// CreateObject returns nullptr.
class CShape : public CObject {
    DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CCircle : public CShape {
    // DECLARE_DYNCREATE also adds creation: CreateObject default-constructs the object, so radius
    // comes out as 3.
    DECLARE_DYNCREATE(CCircle)
public:
    int radius = 3;
};
IMPLEMENT_DYNCREATE(CCircle, CShape)

// Inherits its base's run-time class, as classes without the macros do.
class CPlainCircle : public CCircle {};

// Every class, the framework's own included, links to its base through m_pBaseClass up to CObject,
// whose base is null; IsDerivedFrom also holds for a class and itself.
TEST(RuntimeClass, NamesTheClassAndChainsToCObject) {
    const struct {
        const CRuntimeClass* rc;
        const char* name;
        const CRuntimeClass* base;
    } rows[] = {
        {RUNTIME_CLASS(CObject), "CObject", nullptr},
        {RUNTIME_CLASS(CShape), "CShape", RUNTIME_CLASS(CObject)},
        {RUNTIME_CLASS(CCircle), "CCircle", RUNTIME_CLASS(CShape)},
        {RUNTIME_CLASS(CCmdTarget), "CCmdTarget", RUNTIME_CLASS(CObject)},
        {RUNTIME_CLASS(CWnd), "CWnd", RUNTIME_CLASS(CCmdTarget)},
        {RUNTIME_CLASS(CView), "CView", RUNTIME_CLASS(CWnd)},
        {RUNTIME_CLASS(CDocument), "CDocument", RUNTIME_CLASS(CCmdTarget)},
        {RUNTIME_CLASS(CStringArray), "CStringArray", RUNTIME_CLASS(CObject)},
    };
    for (const auto& r : rows) {
        EXPECT_STREQ(r.rc->m_lpszClassName, r.name);
        EXPECT_EQ(r.rc->m_pBaseClass, r.base) << r.name;
        EXPECT_TRUE(r.rc->IsDerivedFrom(RUNTIME_CLASS(CObject))) << r.name;
        EXPECT_TRUE(r.rc->IsDerivedFrom(r.rc)) << r.name;
    }
}

TEST(RuntimeClass, DerivationIsOneWay) {
    EXPECT_TRUE(RUNTIME_CLASS(CCircle)->IsDerivedFrom(RUNTIME_CLASS(CShape)));
    EXPECT_FALSE(RUNTIME_CLASS(CShape)->IsDerivedFrom(RUNTIME_CLASS(CCircle)));
    EXPECT_FALSE(RUNTIME_CLASS(CView)->IsDerivedFrom(RUNTIME_CLASS(CDocument)));
    // A null class is not a base of anything, so IsDerivedFrom(nullptr) is false.
    EXPECT_FALSE(RUNTIME_CLASS(CView)->IsDerivedFrom(nullptr));
}

TEST(RuntimeClass, CreatesOnlyDynamicallyCreatableClasses) {
    // The caller owns the object CreateObject returns, and unique_ptr deletes it through a CObject
    // pointer.
    std::unique_ptr<CObject> circle(RUNTIME_CLASS(CCircle)->CreateObject());
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->GetRuntimeClass(), RUNTIME_CLASS(CCircle));
    EXPECT_EQ(static_cast<CCircle*>(circle.get())->radius, 3);
    EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CObject)->CreateObject(), nullptr);
    // CWnd can be created dynamically, and IsKindOf(CCmdTarget) holds through the chain CWnd →
    // CCmdTarget.
    std::unique_ptr<CObject> wnd(RUNTIME_CLASS(CWnd)->CreateObject());
    EXPECT_TRUE(wnd && wnd->IsKindOf(RUNTIME_CLASS(CCmdTarget)));
}

TEST(RuntimeClass, ObjectsReportTheirMostDerivedDeclaredClass) {
    // CPlainCircle declares no macros, so GetRuntimeClass returns CCircle's run-time class.
    CPlainCircle plain;
    EXPECT_EQ(plain.GetRuntimeClass(), RUNTIME_CLASS(CCircle));
    EXPECT_TRUE(plain.IsKindOf(RUNTIME_CLASS(CShape)));
    CShape shape;
    EXPECT_FALSE(shape.IsKindOf(RUNTIME_CLASS(CCircle)));
}

} // namespace
