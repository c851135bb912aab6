#pragma once

// The attendance status screens on a small company: pay day 01 (the pay month M runs over the
// calendar month before M), the departments 1100, 2300 and 2400 of the screen fixture, three
// employees with their orders, the attendance and shift names, and the Excel files the screens
// write.

#include "tests/attendance/screens/ScreenFixture.h"
#include "tests/platform/office/BiffReader.h"

#include <QFile>
#include <QTemporaryDir>

class StatusFixture : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('01')");
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM15) VALUES ('Q045', ' ', '근태구분', NULL), "
             "('Q045', '01', '근무', '1'), ('Q045', '02', '지각', '2'), ('Q045', '07', '출장', '3'), "
             "('Q045', '21', '휴무', '4'), ('Q045', '22', '오전반차', '5'), ('Q045', '32', '년차', '6'), "
             "('Q045', '39', '무급', '7'), ('Q045', '91', '기타1', '8'), ('Q045', '92', '기타2', '9'), "
             "('Q043', ' ', '근무조', NULL), ('Q043', '01', '주간근무', '1'), ('Q005', ' ', '직위', NULL), "
             "('Q005', '10', '과장', '1'), ('Q005', '20', '대리', '2'), ('Q006', ' ', '직급', NULL), "
             "('Q006', '10', '1급', '1'), ('Q007', ' ', '호봉', NULL), ('Q007', '05', '5호봉', '5')");
        employee("10000001", "김일", "02", "2300", "10", "M");
        employee("10000002", "이이", "06", "2300", "20", "F");
        employee("10000003", "박삼", "02", "2400", "10", "F");
    }

    void employee(const char *emp, const char *name, const char *kind, const char *dept, const char *pos,
        const char *sex, const char *entry = "2020-01-01")
    {
        exec(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_SEX_TYPE, EMP_AFF_DEPT_CODE, "
                            "EMP_ENT_DATE, EMP_POS_CODE, EMP_CLS_CODE) VALUES ('%1', '%2', '%3', '%4', '%5', '%6', "
                            "'%7', '10')")
                 .arg(QLatin1String(emp), QString::fromUtf8(name), QLatin1String(kind), QLatin1String(sex),
                     QLatin1String(dept), QLatin1String(entry), QLatin1String(pos)));
        for (const char *table : { "QA140MS", "QA140HS" })
            exec(QStringLiteral("INSERT INTO %1 (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE, "
                                "ANN_POS_CODE, ANN_CLS_CODE) VALUES ('%2', '%3', '%4', '01', '%5', '%6', '10')")
                     .arg(QLatin1String(table), QLatin1String(emp), QString::fromLatin1(entry).remove('-') + "01",
                         QLatin1String(entry), QLatin1String(dept), QLatin1String(pos)));
    }

    void plan(const char *emp, const char *date, const char *kind)
    {
        exec(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART) VALUES "
                            "('%1', '%2', '%3', '%4', '01')")
                 .arg(QString::fromLatin1(date).left(7).remove('-'), QLatin1String(emp), QLatin1String(date),
                     QLatin1String(kind)));
    }
    void work(const char *emp, const char *date, const char *kind, const char *rem = "")
    {
        exec(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, WORK_PART, WORK_REM, INPUT_DATE, "
                            "INPUT_EMP_NO) VALUES ('%1', '%2', '%3', '01', '%4', '%1 08:30:00', '10240001')")
                 .arg(QLatin1String(date), QLatin1String(emp), QLatin1String(kind), QString::fromUtf8(rem)));
    }

    // The signed-in user as the manager of department 2300, without the HR right.
    void managerOf2300()
    {
        exec("UPDATE QA010MS SET EMP_AFF_YN = 'N', EMP_DUTY_CODE = '03', EMP_AFF_DEPT_CODE = '2300' "
             "WHERE EMP_NO = '10240001'");
    }

    // Answers the save dialog of the next Excel export with a file of the temporary folder and
    // declines opening it.
    QString nextExport(const QString &name)
    {
        const QString path = dir.filePath(name + QStringLiteral(".xls"));
        dialogs.answerFile(path);
        dialogs.answer(QMessageBox::No);
        return path;
    }
    // The cells of a written sheet ("L3,0:text", "N3,2:12").
    static QStringList sheet(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? insa::test::readBiff(f.readAll())
                                           : QStringList { QStringLiteral("no file") };
    }
    // The texts of one row of a sheet, by column ("" for an empty cell).
    static QStringList sheetRow(const QStringList &cells, int row)
    {
        QStringList out;
        const QString prefix = QStringLiteral("%1,").arg(row);
        for (const QString &c : cells) {
            if (c.size() < 2 || !c.mid(1).startsWith(prefix))
                continue;
            const int colon = c.indexOf(u':');
            const int column = c.mid(1 + prefix.size(), colon - 1 - prefix.size()).toInt();
            while (out.size() <= column)
                out << QString();
            out[column] = c.mid(colon + 1);
        }
        return out;
    }

    QTemporaryDir dir;
};
