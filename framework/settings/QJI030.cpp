/*
 * Describes the major courses (QJ030MS) and their subjects (QJ030DT) as a TwoLevelLayout and
 * passes it to TwoLevelForm; the class itself adds just its object name and title.
 */
#include "framework/settings/QJI030.h"

namespace {

// A free function, because it runs while the base class is being constructed, before the form's
// own part exists.
insa::settings::TwoLevelLayout majors()
{
    insa::settings::TwoLevelLayout l;
    l.codeHead = QStringLiteral("Q065");
    l.codeKey = QStringLiteral("CLAS_CODE");
    l.codeCaption = QStringLiteral("전공계열");
    // The values go by position and all are strings, so two swapped ones still compile. The eighth
    // is the name column here but the code column in the detail.
    l.master = { QStringLiteral("Cour"), QStringLiteral("계열"), QStringLiteral("QJ030MS"), QStringLiteral("COUR_CODE"),
        QStringLiteral("COUR_NAME"), QStringLiteral("계열코드"), QStringLiteral("계열명"), QStringLiteral("COUR_NAME"),
        QStringLiteral("계열코드는 반드시 입력하세요"), QStringLiteral("계열명은 반드시 입력하세요") };
    l.detail = { QStringLiteral("Subj"), QStringLiteral("학과"), QStringLiteral("QJ030DT"), QStringLiteral("SUBJ_CODE"),
        QStringLiteral("SUBJ_NAME"), QStringLiteral("학과코드"), QStringLiteral("학과명"), QStringLiteral("SUBJ_CODE"),
        QStringLiteral("학과코드는 반드시 입력하세요"), QStringLiteral("학과명은 반드시 입력하세요") };
    l.masterNameCaption = QStringLiteral("계열");
    l.orphanEditText = QStringLiteral("학과가 등록된 계열은 계열코드를 바꿀 수 없습니다.");
    l.orphanDeleteText = QStringLiteral("학과가 등록된 계열은 삭제할 수 없습니다.");
    return l;
}

} // namespace

TfrmQJI030::TfrmQJI030(QWidget *parent)
    : TwoLevelForm(majors(), parent)
{
    setObjectName(QStringLiteral("frmQJI030"));
    setWindowTitle(QStringLiteral("전공 관리"));
}
