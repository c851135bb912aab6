/*
 * Describes the certificate fields (QJ040MS) and their certificates (QJ040DT) as a TwoLevelLayout
 * and passes it to TwoLevelForm; the class itself adds just its object name and title.
 */
#include "framework/settings/QJI040.h"

namespace {

// Returns the layout by value, ready before the base constructor starts, so it cannot use anything
// of the form.
insa::settings::TwoLevelLayout certificates()
{
    insa::settings::TwoLevelLayout l;
    l.codeHead = QStringLiteral("Q066");
    l.codeKey = QStringLiteral("CERT_CLAS");
    l.codeCaption = QStringLiteral("자격등급");
    // Strings by position, in the same order as the detail below: keep both in step when a value
    // is added. The eighth is the name column in both.
    l.master = { QStringLiteral("Spec"), QStringLiteral("분야"), QStringLiteral("QJ040MS"), QStringLiteral("SPEC_CODE"),
        QStringLiteral("SPEC_NAME"), QStringLiteral("분야코드"), QStringLiteral("분야"), QStringLiteral("SPEC_NAME"),
        QStringLiteral("분야코드는 반드시 입력하세요"), QStringLiteral("분야명은 반드시 입력하세요") };
    l.detail = { QStringLiteral("Cert"), QStringLiteral("자격증"), QStringLiteral("QJ040DT"),
        QStringLiteral("CERT_CODE"), QStringLiteral("CERT_NAME"), QStringLiteral("자격코드"),
        QStringLiteral("자격증명"), QStringLiteral("CERT_NAME"), QStringLiteral("자격코드는 반드시 입력하세요"),
        QStringLiteral("자격증명은 반드시 입력하세요") };
    l.masterNameCaption = QStringLiteral("분야");
    l.orphanEditText = QStringLiteral("자격증이 등록된 분야는 분야코드를 바꿀 수 없습니다.");
    l.orphanDeleteText = QStringLiteral("자격증이 등록된 분야는 삭제할 수 없습니다.");
    return l;
}

} // namespace

TfrmQJI040::TfrmQJI040(QWidget *parent)
    : TwoLevelForm(certificates(), parent)
{
    setObjectName(QStringLiteral("frmQJI040"));
    setWindowTitle(QStringLiteral("자격증 관리"));
}
