/*
 * Builds the archive screen's settings and hands them to the screening screen's constructor; all
 * other behaviour comes from that base class.
 */
#include "labour/applicants/QGI035.h"

TfrmQGI030::Settings TfrmQGI035::archiveSettings()
{
    // Starts from a full copy, so a field added to Settings later keeps its screening value here
    // until it is set below.
    Settings s = screeningSettings();
    s.programId = QStringLiteral("QGI035");
    s.caption = QStringLiteral("인적사항일괄등록_Old");
    s.table = QStringLiteral("QG910MS_BACK");
    s.photoTable = QStringLiteral("QG911DT_BACK");
    s.forms = { { QStringLiteral("사원"), QStringLiteral("A.WORK_FORM LIKE '사원%'") },
        { QStringLiteral("A/B"), QStringLiteral("A.WORK_FORM NOT IN ('사원', '계절직', '산학실습', '경기도우미')") },
        { QStringLiteral("계절직"), QStringLiteral("A.WORK_FORM LIKE '계절직%'") },
        { QStringLiteral("실습"), QStringLiteral("A.WORK_FORM LIKE '산학실습%'") },
        { QStringLiteral("캐디"), QStringLiteral("A.WORK_FORM LIKE '경기%'") } };
    s.maleDigits = QStringLiteral("('1')");
    s.femaleDigits = QStringLiteral("('2')");
    s.turnContains = true;
    s.archiveColumns = true;
    s.clearsDependants = false;
    s.savesMobile = false;
    s.confirms = false;
    s.exports = false;
    s.printKinds = QStringList { "입사지원서", "자기소개서", "면접표" };
    return s;
}

// The base keeps its settings const, so they must be complete here; archiveSettings() is static
// and needs no object yet.
TfrmQGI035::TfrmQGI035(QWidget *parent)
    : TfrmQGI030(archiveSettings(), parent)
{
}
