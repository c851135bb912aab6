#pragma once

// The labourer company of LabourApprovalFixture with users for the monthly screens:
// 10240001 personnel (1100); 10000004 team leader of 5100 (duty '04'); 10000014 division head of
// 5000 (duty '14'). Month 202509 runs from 2025-08-16 to 2025-09-15.

#include "framework/forms/ReportViewerForm.h"
#include "tests/labour/attendance/LabourApprovalFixture.h"

#include <QApplication>
#include <QDir>

class MonthlyFixture : public LabourApprovalFixture
{
protected:
    void SetUp() override
    {
        LabourApprovalFixture::SetUp();
        user("10000004", "5100", "04");
        user("10000014", "5000", "14");
    }

    void user(const char *emp, const char *dept, const char *duty)
    {
        run("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_AFF_DEPT_CODE, EMP_AFF_YN, EMP_DUTY_CODE, EMP_ENT_DATE) "
            "VALUES (:pNO, :pNAME, :pDEPT, 'N', :pDUTY, '2010-01-01')",
            { { "pNO", QString::fromLatin1(emp) },
                { "pNAME", QStringLiteral("직원") + QString::fromLatin1(emp).right(2) },
                { "pDEPT", QString::fromLatin1(dept) }, { "pDUTY", QString::fromLatin1(duty) } });
    }

    // A record of the day for the labourer.
    void day(const char *lab, const char *date, const char *kind, const char *aff = "N")
    {
        run("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN) "
            "VALUES (:pNO, :pDAY, :pKIND, 'N', 'N', :pAFF)",
            { { "pNO", QLatin1String(lab) }, { "pDAY", QLatin1String(date) }, { "pKIND", QLatin1String(kind) },
                { "pAFF", QLatin1String(aff) } });
    }

    QString said() const
    {
        QStringList out;
        for (const auto &s : dialogs.shown())
            out << s.caption + u':' + s.text;
        return out.join(u'|');
    }

    // The visible report viewer last opened (closed after reading).
    template <class T> T *viewer()
    {
        T *found = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<T *>(w); v && v->isVisible())
                found = v;
        return found;
    }

    // The file the next export writes; its question to open the file is answered No.
    QString nextExport(const QString &name)
    {
        const QString path = QDir::temp().filePath(QStringLiteral("insa_monthly_%1.xls").arg(name));
        QFile::remove(path);
        dialogs.answerFile(path);
        dialogs.answer(QMessageBox::No);
        return path;
    }

    void savePng(QWidget *form, const char *name)
    {
        if (const QString dir = qEnvironmentVariable("INSA_FORM_PNG_DIR"); !dir.isEmpty()) {
            form->resize(1024, 600);
            form->grab().save(dir + u'/' + QLatin1String(name) + QStringLiteral(".png"));
        }
    }
};
