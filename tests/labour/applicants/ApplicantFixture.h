/*
 * Lays down the database rows the applicant tests start from and gives them helpers to add more.
 * SetUp inserts the code, school, major and certificate names that an application's coded columns
 * point to. A test then adds applications, to the current table or another of the same shape, and
 * photos that belong to them by application number.
 */
#pragma once

// The labourer company of LabourFixture with web applications: application(no, values) inserts
// one row of QG910MS, protecting the personal columns as the web application system does.

#include "platform/db/Query.h"
#include "platform/image/Jpeg.h"
#include "tests/support/LabourFixture.h"
#include "tests/support/QtPrinters.h"

#include <QImage>
#include <QVariantMap>

namespace insa::test {

class ApplicantFixture : public LabourFixture
{
protected:
    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp, so without this call the labourer company
        // would not be set up.
        LabourFixture::SetUp();
        const char *codes[]
            = { "Q066:01:기능사", "Q013:01:불교", "Q014:01:독서", "Q038:A:A형", "Q023:01:보병", "Q018:02:모" };
        // Each entry splits into HEAD, DETAIL and DETAIL_NAME: "Q038:A:A형" becomes code A of group
        // Q038, named A형. A name must therefore hold no colon.
        for (const char *c : codes) {
            const QStringList p = QString::fromUtf8(c).split(u':');
            run(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM15) VALUES (:pH, :pD, :pN, 1)"),
                { { "pH", p[0] }, { "pD", p[1] }, { "pN", p[2] } });
        }
        // An application finds this school by all three codes, 01, 11 and S001; the majors and
        // certificates below likewise need their class, group and own code.
        run(QStringLiteral("INSERT INTO QJ020MS (EDUC_CLAS, AREA_CODE, EDUC_CODE, EDUC_NAME) VALUES ('01', '11', "
                           "'S001', '서울대학교')"));
        run(QStringLiteral("INSERT INTO QJ030MS (CLAS_CODE, COUR_CODE, COUR_NAME) VALUES ('01', 'C01', '기계')"));
        run(QStringLiteral("INSERT INTO QJ030DT (CLAS_CODE, COUR_CODE, SUBJ_CODE, SUBJ_NAME) VALUES ('01', 'C01', "
                           "'M01', '기계공학')"));
        run(QStringLiteral("INSERT INTO QJ040MS (CERT_CLAS, SPEC_CODE, SPEC_NAME) VALUES ('01', 'E1', '전기')"));
        run(QStringLiteral("INSERT INTO QJ040DT (CERT_CLAS, SPEC_CODE, CERT_CODE, CERT_NAME) VALUES ('01', 'E1', "
                           "'L01', '전기기능사')"));
    }

    // One application of intake "25-04-01"; `values` overrides or adds columns (readable values).
    void application(
        const QString &no, const QVariantMap &values = {}, const QString &table = QStringLiteral("QG910MS"))
    {
        QVariantMap v { { "LAB_NO", no }, { "CHK_GISU", "25-04-01" }, { "WORK_FORM", "계절직" },
            { "LAB_K_NAME", "지원자" + no.right(2) }, { "RESI_NO", "9001011234567" },
            { "WRI_DATE", "2025-04-02 10:11:12" } };
        // insert replaces a value under the same key, so a test's RESI_NO takes the place of the
        // default while a new key adds a column.
        for (auto it = values.begin(); it != values.end(); ++it)
            v.insert(it.key(), it.value());
        static const QStringList protectedColumns { "RESI_NO", "LAB_TEL", "LAB_MOBI", "LAB_EMAIL" };
        static const QStringList addressColumns { "LAB_ADDR1", "LAB_ADDR2", "LAB_DOM_ADDR1", "LAB_DOM_ADDR2" };
        QStringList names, exprs;
        QVariantMap binds;
        // Names and expressions grow in the same order, which keeps each value under its column.
        // LAB_MOBI, for example, adds FN_ZA010MS_03(:pLAB_MOBI) and is bound as pLAB_MOBI, without
        // the colon. Values are bound, but table and column names go into the SQL text as given.
        for (auto it = v.begin(); it != v.end(); ++it) {
            names << it.key();
            const QString param = QStringLiteral(":p") + it.key();
            exprs << (protectedColumns.contains(it.key()) ? QStringLiteral("FN_ZA010MS_03(%1)").arg(param)
                    : addressColumns.contains(it.key())   ? QStringLiteral("FN_ZA010MS_10(%1)").arg(param)
                                                          : param);
            binds.insert(QStringLiteral("p") + it.key(), it.value());
        }
        run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), exprs.join(u',')), binds);
    }

    static QByteArray jpeg(Qt::GlobalColor colour = Qt::red)
    {
        QImage image(8, 10, QImage::Format_RGB32);
        image.fill(colour);
        return image::encodeJpeg(image);
    }

    // The bytes are stored as given, so a test can also store some that are no JPEG.
    void photo(const QString &no, const QByteArray &bytes)
    {
        run(QStringLiteral("INSERT INTO QG911DT (LAB_NO, LAB_IMG) VALUES (:pNO, :pIMG)"),
            { { "pNO", no }, { "pIMG", bytes } });
    }
};

} // namespace insa::test
