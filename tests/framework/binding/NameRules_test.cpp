/*
 * Checks the rules that turn object names into links between controls: a prefix for the kind,
 * followed by a stem that leads to the field. It begins with plain string rules for stems and
 * prefixes, then searches small forms for the name control, look-up button, field label, input
 * panel and data set that belong together.
 */
#include "framework/binding/Binding.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/DeptBtn.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Panel.h"

#include "tests/framework/binding/Named.h"
#include <QGroupBox>

#include <gtest/gtest.h>

using namespace insa;

namespace {

using insa::test::named;

// A final CODE gives way to NAME, EMP_NO becomes EMP_K_NAME, and other stems get _NAME added.
// SearchEmp_No shows that case does not matter for the match and that Emp keeps its own spelling.
TEST(NameRules, NameStemOfACodeStem)
{
    const struct
    {
        const char *code;
        const char *name;
    } cases[] = {
        { "DEPT_CODE", "DEPT_NAME" },
        { "SearchDEPT_CODE", "SearchDEPT_NAME" },
        { "SearchEMP_NO", "SearchEMP_K_NAME" },
        { "EMP_NO", "EMP_K_NAME" },
        { "FamEMP_NO", "FamEMP_K_NAME" },
        { "SearchEmp_No", "SearchEmp_K_NAME" },
        { "ZIP", "ZIP_NAME" },
        { "LANG", "LANG_NAME" },
        { "HOSP_CODE", "HOSP_NAME" },
        { "CODE", "_NAME" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(binding::nameStemOf(QString::fromUtf8(c.code)), QString::fromUtf8(c.name)) << c.code;
}

TEST(NameRules, PrefixByKindAndControl)
{
    QWidget form;
    auto *edit = named<widgets::Edit>(&form, QStringLiteral("edtX"));
    auto *dbEdit = named<widgets::DBEdit>(&form, QStringLiteral("dedX"));
    const QStringList plain { "edt", "wlb", "edt", "med", "ded", "wlb", "ppw", "ppd", "cds", "chk", "pan", "dtp", "rgr",
        "lbl" };
    // The position in the list is the kind number itself, so the order matters: edt stands for
    // kinds 0 and 2, wlb for 1 and 5.
    for (int kind = 0; kind < plain.size(); ++kind)
        EXPECT_EQ(NamePrefix(kind, edit), plain.at(kind)) << kind;
    EXPECT_EQ(NamePrefix(0, dbEdit), "ded");
    EXPECT_EQ(NamePrefix(1, dbEdit), "ded");
    // Without a control, kinds 0 and 1 give the same prefix as for a DB edit.
    EXPECT_EQ(NamePrefix(0), "ded");
    EXPECT_EQ(NamePrefix(1), "ded");
    // Valid kinds run from 0 to 13; one step beyond either end gives an empty string.
    EXPECT_EQ(NamePrefix(14, edit), "");
    EXPECT_EQ(NamePrefix(-1), "");
}

TEST(NameRules, CompanionsOfACodeControl)
{
    QWidget form;
    auto *panel = named<widgets::Panel>(&form, QStringLiteral("panSearch"));
    auto *edt = named<widgets::Edit>(panel, QStringLiteral("edtSearchEMP_NO"));
    auto *wlb = named<widgets::Label>(panel, QStringLiteral("wlbSearchEMP_K_NAME"));
    auto *ppw = named<TPopupBtn>(panel, QStringLiteral("ppwSearchEMP_NO"));
    auto *ded = named<widgets::DBEdit>(&form, QStringLiteral("dedDEPT_CODE"));
    auto *dedName = named<widgets::DBEdit>(&form, QStringLiteral("dedDEPT_NAME"));
    auto *ppd = named<TDeptBtn>(&form, QStringLiteral("ppdDEPT_CODE"));
    auto *plain = named<widgets::Edit>(&form, QStringLiteral("edtREMARK"));
    auto *label = named<widgets::Label>(&form, QStringLiteral("lblREMARK"));
    // A ppw that is not a look-up button does not count.
    named<widgets::Button>(&form, QStringLiteral("ppwREMARK"));

    EXPECT_EQ(binding::nameControlOf(&form, edt), wlb);
    // For a DB edit the name control is another DB edit, dedDEPT_NAME, where a plain edit has a
    // wlb label.
    EXPECT_EQ(binding::nameControlOf(&form, ded), dedName);
    EXPECT_EQ(binding::lookupButtonOf(&form, edt), ppw);
    EXPECT_EQ(binding::lookupButtonOf(&form, ded), ppd);
    EXPECT_EQ(binding::lookupButtonOf(&form, plain), nullptr);
    EXPECT_EQ(binding::fieldLabelOf(&form, plain), label);
    EXPECT_TRUE(HasLookup(&form, edt));
    EXPECT_TRUE(HasLookup(&form, ded));
    // A look-up button counts as having a look-up itself, not just the edit beside it.
    EXPECT_TRUE(HasLookup(&form, ppw));
    EXPECT_FALSE(HasLookup(&form, plain));
}

TEST(NameRules, InputPanelAndDataSetOfAControl)
{
    QWidget form;
    auto *ds = new data::DataSet(&form);
    ds->setObjectName(QStringLiteral("cdsEmp"));
    auto *panInput = named<widgets::Panel>(&form, QStringLiteral("panInput"));
    auto *panEmp = named<widgets::Panel>(panInput, QStringLiteral("panEmpInput"));
    auto *group = named<QGroupBox>(panEmp, QStringLiteral("grpWork"));
    auto *med = named<widgets::MaskEdit>(group, QStringLiteral("medEmpEMP_WORK_BGN_DATE"));

    QString stem;
    // cdsEmp gives the stem Emp and so panEmpInput, which is preferred to the panInput around it;
    // the stem is handed back through the pointer.
    EXPECT_EQ(binding::inputPanelOf(&form, ds, &stem), panEmp);
    EXPECT_EQ(stem, "Emp");
    EXPECT_EQ(binding::dataSetOfInput(&form, med, &stem), ds);
    EXPECT_EQ(stem, "Emp");
    // Without med the stem is EmpEMP_WORK_BGN_DATE, and taking off the panel's Emp leaves the
    // field.
    EXPECT_EQ(binding::fieldOfStem(binding::stemOf(med), stem), "EMP_WORK_BGN_DATE");

    // This also deletes the group box and med inside the panel, so neither may be used below.
    delete panEmp;
    EXPECT_EQ(binding::inputPanelOf(&form, ds, &stem), panInput);
    EXPECT_EQ(stem, "");
}

} // namespace
