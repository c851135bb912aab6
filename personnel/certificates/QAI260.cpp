#include "personnel/certificates/QAI260.h"

#include "framework/lib/CodeSql.h"
#include "framework/lib/CompanyIdentity.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/mail/SmtpClient.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "workforce/Certificates.h"

#include <stdexcept>

using namespace insa;
using forms::Builder;

namespace insa::personnel {

QString CertificateMailHtml(const MailCertificate &v)
{
    const QString font = QStringLiteral("font-family:'굴림체','helvetica';color:black;");
    const QString nbsp3 = QStringLiteral("&nbsp;&nbsp;&nbsp;");
    // A caption's letters spaced with non-breaking blanks.
    const auto spaced = [](const QString &caption) {
        QStringList letters;
        for (const QChar c : caption)
            letters << QString(c).toHtmlEscaped();
        return letters.join(QStringLiteral("&nbsp;"));
    };
    const auto line = [&](const QString &caption, const QString &value, int valuePoints = 23) {
        return QStringLiteral("<tr><td align=\"left\" style=\"") + font
            + QStringLiteral("font-size:23pt;font-weight:bold;\">") + nbsp3 + spaced(caption)
            + QStringLiteral("&nbsp;:&nbsp;<span style=\"font-size:%1pt;\">").arg(valuePoints) + value.toHtmlEscaped()
            + QStringLiteral("</span></td></tr>\r\n");
    };
    const auto centred = [&](const QString &text, int points, const QString &extra = {}) {
        return QStringLiteral("<tr><td align=\"center\" style=\"") + font
            + QStringLiteral("font-size:%1pt;font-weight:bold;").arg(points) + extra + QStringLiteral("\">")
            + text.toHtmlEscaped() + QStringLiteral("</td></tr>\r\n");
    };
    QString html = QStringLiteral(
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=euc-kr\"></head>\r\n"
        "<body><br><br>\r\n"
        "<table border=\"1\" width=\"950\" cellpadding=\"0\" cellspacing=\"0\"><tr><td><br><br>\r\n"
        "<table border=\"0\" width=\"950\" cellpadding=\"0\" cellspacing=\"0\">\r\n");
    html += QStringLiteral("<tr><td align=\"left\" style=\"") + font + QStringLiteral("font-size:20pt;\">") + nbsp3
        + QStringLiteral("제 ") + v.number.left(4).toHtmlEscaped() + u'-' + v.number.mid(4).toHtmlEscaped()
        + QStringLiteral(" 호</td></tr>\r\n");
    html += QStringLiteral("<tr><td align=\"center\"><br><br><br><br><br><br><br><span style=\"") + font
        + QStringLiteral("font-size:35pt;font-weight:bold;text-decoration:underline;\">") + v.title.toHtmlEscaped()
        + QStringLiteral("</span></td></tr>\r\n");
    html += line(QStringLiteral("성명"), v.name) + line(QStringLiteral("직위"), v.posName)
        + line(QStringLiteral("주민등록번호"), v.socId) + line(QStringLiteral("주소"), v.address, 21)
        + line(QStringLiteral("부서"), v.deptName) + line(QStringLiteral("용도"), v.use)
        + line(QStringLiteral("제출처"), v.submitTo) + line(QStringLiteral("입사일"), v.entDate);
    if (v.career) {
        html += line(QStringLiteral("퇴사일"), v.retDate);
        html += centred(QStringLiteral("위와 같이 재직 하였음을 증명합니다."), 21);
    } else {
        html += centred(QStringLiteral("위와 같이 재직하고 있음을 증명합니다."), 21);
    }
    html += centred(
        v.date.left(4) + QStringLiteral(". ") + v.date.mid(5, 2) + QStringLiteral(". ") + v.date.mid(8, 2) + u'.', 25);
    if (!v.stampUrl.isEmpty())
        html += QStringLiteral("<tr><td align=\"center\"><img src=\"") + v.stampUrl.toHtmlEscaped()
            + QStringLiteral("\" width=\"80%\"></td></tr>\r\n");
    html += QStringLiteral("</table></td></tr></table><br><br></body></html>");
    return html;
}

} // namespace insa::personnel

TfrmQAI260::TfrmQAI260(QWidget *parent)
    : TfrmQAI120(parent, false)
{
    setObjectName(QStringLiteral("frmQAI260"));
    SpeedButton2 = addBarButton(QStringLiteral("SpeedButton2"), QStringLiteral("메일발송"));
    connect(SpeedButton2, &QPushButton::clicked, this, widgets::handler(this, &TfrmQAI260::SpeedButton2Click));
    mm_status = Builder(panDisp).memo(QStringLiteral("mm_status"));
    mm_status->hide();
}

void TfrmQAI260::FormCreate()
{
    TfrmQAI120::FormCreate();
    MailSettings = mail::SmtpSettings::installed(&MailSettingsError);
}

QString TfrmQAI260::ListColumnsSQL() const
{
    return QStringLiteral("       CASE A.CERT_CODE WHEN '01' THEN '재 직 증 명 서' WHEN '02' THEN '경 력 증 명 서'"
                          " ELSE '' END CERT_NAME_PR,\n");
}

void TfrmQAI260::SpeedButton2Click()
{
    if (MsgBox(wlbSearchEMP_K_NAME->text() + QStringLiteral("님의\r증명서 메일을 발송하시겠습니까?"),
            QStringLiteral("메일발송"), MsgQuestion)
        != MsgYes)
        return;
    if (!cdsCert->isActive() || cdsCert->isEmpty()) {
        MsgBox(QStringLiteral("발송할 재증명이 없습니다."), QStringLiteral("메일발송"), MsgError);
        return;
    }
    const QString unusable = !MailSettingsError.isEmpty() ? MailSettingsError : MailSettings.check();
    if (!unusable.isEmpty()) {
        MsgBox(QStringLiteral("메일 서버 설정을 확인하세요.\r") + unusable, QStringLiteral("메일발송"), MsgError);
        return;
    }
    mm_status->clear();
    int sent = 0, failed = 0;
    {
        widgets::WaitWindowGuard wait(QStringLiteral("메일 발송중입니다."));
        const QString number = personnel::NextIssueNumber(dbsDB(), GetToday().left(4));
        for (int row = 1; row <= cdsCert->recordCount(); ++row) {
            cdsCert->setRecNo(row);
            // Unissued employment and career certificates that the user may issue.
            const QString code = cdsCert->fieldByName(QStringLiteral("CERT_CODE")).asString();
            if (!cdsCert->fieldByName(QStringLiteral("CERT_PUBL_DATE")).asString().isEmpty()
                || (code != u"01" && code != u"02") || !MayIssue())
                continue;
            if (sendCertificateMail(number))
                ++sent;
            else
                ++failed;
        }
    }
    DoSearch();
    if (failed == 0)
        MsgBox(QStringLiteral("전체 메일 발송이  완료 되었습니다."), QStringLiteral("메일발송"), MsgInformation);
    else
        MsgBox(QStringLiteral("메일 발송이 완료 되었습니다.\r(전체 %1건 중 %2건 발송 실패)")
                   .arg(sent + failed)
                   .arg(failed),
            QStringLiteral("메일발송"), MsgError);
}

bool TfrmQAI260::sendCertificateMail(const QString &number)
{
    const auto value = [this](const char *name) { return cdsCert->fieldByName(QLatin1String(name)).asString(); };
    // The request with the employee's registered address and names as of the application date.
    db::Query q(dbsDB(),
        QStringLiteral("select ") + EmpColumnsSQL(EmpColsBasic, QStringLiteral("A"), SqlExpr("B.CERT_APPL_DATE"), true)
            + QStringLiteral(
                "       FN_ZA010MS_04(A.EMP_EMAIL, A.EMP_NO) EMP_EMAIL,\n"
                "       TRIM(COALESCE(FN_ZA010MS_04(A.EMP_ADDR1, A.EMP_NO), '') || ' ' || "
                "COALESCE(FN_ZA010MS_04(A.EMP_ADDR2, A.EMP_NO), "
                "'')) EMP_ADDR,\n"
                "       FN_ZA010MS_04(A.EMP_SOC_ID, A.EMP_NO) EMP_SOC_ID, A.EMP_ENT_DATE, A.EMP_RET_DATE,\n"
                "       B.CERT_USE, B.CERT_SUBM_NAME\n"
                "  from QA010MS A\n"
                "  join QA130MS B on B.EMP_NO = A.EMP_NO\n"
                " where B.EMP_NO = :pEMP_NO and B.CERT_APPL_DATE = :pCERT_APPL_DATE\n"
                "   and B.CERT_APPL_SEQ_NO = CAST(:pCERT_APPL_SEQ_NO AS INTEGER) and B.CERT_PUBL_YN = 'N'"));
    q.bind(QStringLiteral("pEMP_NO"), value("EMP_NO"));
    q.bind(QStringLiteral("pCERT_APPL_DATE"), value("CERT_APPL_DATE"));
    q.bind(QStringLiteral("pCERT_APPL_SEQ_NO"), value("CERT_APPL_SEQ_NO"));
    q.exec();
    const QString who
        = QStringLiteral("[") + value("EMP_NO") + QStringLiteral("] ") + value("EMP_K_NAME") + QStringLiteral(": ");
    const auto fail = [&](const QString &reason) {
        mm_status->setPlainText(QStringLiteral("ERROR: ") + who + reason
            + (mm_status->toPlainText().isEmpty() ? QString() : QStringLiteral("\n") + mm_status->toPlainText()));
        return false;
    };
    if (!q.next())
        return fail(QStringLiteral("발행된 재증명입니다."));
    const QString address = q.str(QStringLiteral("EMP_EMAIL")).trimmed();
    if (!mail::isValidAddress(address))
        return fail(QStringLiteral("등록된 메일 주소가 없습니다."));

    personnel::MailCertificate v;
    v.number = number;
    v.title = value("CERT_NAME_PR");
    v.career = value("CERT_CODE") == u"02";
    v.name = q.str(QStringLiteral("EMP_K_NAME"));
    v.posName = q.str(QStringLiteral("ANN_POS_NAME"));
    v.socId = personnel::MaskedResidentNumber(q.str(QStringLiteral("EMP_SOC_ID")));
    v.address = q.str(QStringLiteral("EMP_ADDR"));
    v.deptName = q.str(QStringLiteral("ANN_AFF_DEPT_NAME"));
    v.use = q.str(QStringLiteral("CERT_USE"));
    v.submitTo = q.str(QStringLiteral("CERT_SUBM_NAME"));
    v.entDate = q.str(QStringLiteral("EMP_ENT_DATE"));
    v.retDate = q.str(QStringLiteral("EMP_RET_DATE"));
    v.date = GetToday();
    v.stampUrl = CompanyIdentity::installed().stampUrl;

    mail::MailMessage message;
    message.to = { { address, v.name } };
    message.subject = QStringLiteral("하린서하산리조트  ") + value("CERT_NAME");
    message.html = personnel::CertificateMailHtml(v);
    message.bodyFileName = QStringLiteral("Regular.htm");
    const mail::SendResult result = mail::SmtpClient(MailSettings).send(message);
    // A body that cannot be written or unusable settings end the whole sending.
    if (result.failure == mail::SendResult::Failure::BodyFile || result.failure == mail::SendResult::Failure::Settings)
        throw std::runtime_error(result.error.toStdString());
    if (!result.ok())
        return fail(result.failureText());
    return true;
}
