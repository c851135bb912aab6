#include "database/procs/labour/overtime/LabourOtApproval.h"

#include <gtest/gtest.h>

using namespace insa;
using procs::labour::DayApprover;

namespace {

// A team of a section: the section is the first 16 characters, the team the first 20.
const QString kPath = QStringLiteral("000010002000500051005110");

struct LevelCase
{
    const char *name;
    bool hr, hrTicked, hrDivisionTicked;
    const char *duty; // one duty code or empty
    bool teamLike;
    // approve: column, prefix length (-1 none), team check; then the same for cancel
    const char *approveColumn;
    int approvePrefix;
    bool teamCheck;
    const char *cancelColumn;
    int cancelPrefix;
};

const LevelCase kLevelCases[] = {
    { "personnel, 인사_본부 before 인사", true, true, true, "14", false, "BON_APPR_YN", 0, false, "BON_APPR_YN", 0 },
    { "personnel, 인사", true, true, false, "", false, "AFF_APPR_YN", 0, false, "AFF_APPR_YN", 0 },
    { "personnel duty 14, 인사", true, true, false, "14", false, "FINA_APPR_YN", 0, false, "FINA_APPR_YN", 0 },
    { "personnel duty 08", true, false, false, "08", false, "BON_APPR_YN", 16, false, "BON_APPR_YN", 16 },
    { "personnel duty 04", true, false, false, "04", false, "SECT_APPR_YN", 24, false, "SECT_APPR_YN", 24 },
    { "personnel duty 90", true, false, false, "90", false, "SECT_APPR_YN", 24, false, "SECT_APPR_YN", 24 },
    { "personnel named team-like user", true, false, false, "", true, "SECT_APPR_YN", 24, false, "SECT_APPR_YN", 24 },
    { "other personnel user", true, false, false, "", false, "SECT_APPR_YN", 16, false, "SECT_APPR_YN", 16 },
    { "duty 14", false, true, true, "14", false, "BON_APPR_YN", 16, true, "BON_APPR_YN", 16 },
    { "duty 17", false, false, false, "17", false, "BON_APPR_YN", 16, true, "BON_APPR_YN", 16 },
    { "duty 08", false, false, false, "08", false, "BON_APPR_YN", 16, true, "BON_APPR_YN", 16 },
    { "duty 04", false, false, false, "04", false, "SECT_APPR_YN", 24, false, "SECT_APPR_YN", 20 },
    { "duty 90", false, false, false, "90", false, "SECT_APPR_YN", 24, false, "SECT_APPR_YN", 20 },
    { "named team-like user", false, false, false, "", true, "SECT_APPR_YN", 24, false, "SECT_APPR_YN", 20 },
    { "nobody", false, true, false, "", false, "", -1, false, "SECT_APPR_YN", 20 },
};

TEST(LabourOtDayLevel, EveryLineOfTheTableForApproveAndCancel)
{
    for (const LevelCase &c : kLevelCases) {
        DayApprover who;
        who.hr = c.hr;
        who.hrTicked = c.hrTicked;
        who.hrDivisionTicked = c.hrDivisionTicked;
        if (*c.duty)
            who.duties.insert(QLatin1String(c.duty));
        who.teamLike = c.teamLike;
        const auto approve = labour::SelectLabourOtDayLevel(who, kPath, true);
        const auto cancel = labour::SelectLabourOtDayLevel(who, kPath, false);
        EXPECT_EQ(approve.column.toStdString(), c.approveColumn) << c.name;
        EXPECT_EQ(approve.prefix, c.approvePrefix < 0 ? QString() : kPath.left(c.approvePrefix)) << c.name;
        EXPECT_EQ(approve.teamCheck, c.teamCheck) << c.name;
        EXPECT_EQ(cancel.column.toStdString(), c.cancelColumn) << c.name;
        EXPECT_EQ(cancel.prefix, kPath.left(c.cancelPrefix)) << c.name;
        EXPECT_FALSE(cancel.teamCheck) << c.name;
        // The question names a department except on the personnel level.
        EXPECT_EQ(approve.namesDept, !approve.column.isEmpty() && approve.column != u"AFF_APPR_YN") << c.name;
    }
}

} // namespace
