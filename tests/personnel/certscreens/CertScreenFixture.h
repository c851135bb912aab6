#pragma once

// The certificate screens on the health-check company: the kinds of group Q040, requests of
// QA130MS, and the printer that writes into a PDF of the build folder.

#include "framework/lib/CodeSql.h"
#include "tests/personnel/health/HealthFixture.h"
#include "tests/platform/print/PdfText.h"

#include <QDate>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace insa::test {

class CertScreenFixture : public HealthFixture
{
protected:
    void SetUp() override
    {
        HealthFixture::SetUp();
        for (const char *k :
            { "01:재직증명서", "02:경력증명서", "03:근로소득원천징수영수증", "04:소득세원천징수증명서" }) {
            const QStringList p = QString::fromUtf8(k).split(u':');
            db::Query q(db(),
                QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q040', :pCODE, :pNAME)"));
            q.bindAll({ { "pCODE", p[0] }, { "pNAME", p[1] } });
            q.exec();
        }
        exec(QStringLiteral("UPDATE QA010MS SET EMP_ADDR1 = FN_ZA010MS_03('강원도 평창군'), "
                            "EMP_ADDR2 = FN_ZA010MS_03('대관령면 1') WHERE EMP_NO = '10000002'"));
        today = GetToday(db());
        year = QDate::currentDate().toString(QStringLiteral("yyyy"));
    }

    // A request; an issue number marks it issued on its application date.
    void request(const QString &empNo, const QString &date, int seq, const char *code, const QString &publNo = {},
        const char *address = "")
    {
        db::Query q(db(),
            QStringLiteral(
                "INSERT INTO QA130MS (EMP_NO, CERT_APPL_DATE, CERT_APPL_SEQ_NO, CERT_CODE, CERT_USE, CERT_SUBM_NAME,"
                " CERT_APPL_CNT, CERT_PUBL_CNT, CERT_PUBL_YN, CERT_PUBL_NO, CERT_PUBL_DATE, EMP_CERT_ADDR)"
                " VALUES (:pEMP, :pDATE, :pSEQ, :pCODE, '은행 제출', '하린은행', 1, 0, :pYN, :pNO, :pPDATE, :pADDR)"));
        q.bindAll({ { "pEMP", empNo }, { "pDATE", date }, { "pSEQ", seq }, { "pCODE", code },
            { "pYN", publNo.isEmpty() ? "N" : "Y" }, { "pNO", publNo },
            { "pPDATE", publNo.isEmpty() ? QString() : date }, { "pADDR", QString::fromUtf8(address) } });
        q.exec();
    }

    // Search (F3); a screen in browse mode is first taken back with Cancel, as a user does.
    void search()
    {
        if (!driver->enabled(QStringLiteral("bbtSearch")))
            driver->press(Qt::Key_F8);
        driver->press(Qt::Key_F3);
    }

    // The printer's PDF in the build folder, removed first.
    QString printerFile(const QString &name)
    {
        const QString path = QDir::current().filePath(name + QStringLiteral(".pdf"));
        QFile::remove(path);
        dialogs.setDefaultPrinterFile(path);
        return path;
    }

    // The first page of a PDF as <name>_page1.png beside it, for a look.
    static void firstPagePng(const QString &pdf)
    {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (tool.isEmpty())
            return;
        const QFileInfo info(pdf);
        QProcess::execute(tool,
            { QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
                QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), pdf,
                info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral("_page1") });
    }

    QString today; // the server's date
    QString year; // the workstation's year
};

} // namespace insa::test
