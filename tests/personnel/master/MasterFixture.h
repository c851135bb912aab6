/*
 * Sets up the database, the shared data module and the helpers for tests of the TfrmQAI010 screen.
 * SetUp fills the tables through company(); a test then calls open() with a user number and works
 * through search(), driver and dialogs. Organisation and code rows go in before the employees and
 * their detail rows, which refer to them. The form, the global module pointer and the connection
 * depend on each other, so TearDown releases them in a fixed order.
 */
#pragma once

// A small company for the employee master: an HR user (10000001), a user without HR rights
// (10000002), an employee with a row on every page and a photo (10190001, 홍길동), a retired
// employee (10190002) and one whose stored photo is no JPEG (10190003).

#include "database/procs/personnel/OrgChart.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/Programs.h"
#include "personnel/master/QAI010.h"
#include "platform/db/Query.h"
#include "platform/image/Jpeg.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QImage>
#include <QPointer>
#include <memory>

namespace insa::test {

// Tests read form through f() and send input through driver. Both are set by open(), so neither
// can be used before it.
class MasterFixture : public DbTest
{
protected:
    void SetUp() override
    {
        // The base class must run first, because the module borrows its connection and company()
        // writes through it.
        DbTest::SetUp();
        m_module = std::make_unique<TfrmZZD000>();
        m_module->borrowConnection(db());
        // The global pointer does not own the module; m_module does. It has to be set before a
        // form opens.
        frmZZD000 = m_module.get();
        // A value handed over by an earlier test would otherwise still be there when this test
        // opens its form.
        HandOverParam1.clear();
        company();
    }
    void TearDown() override
    {
        // Roughly the reverse of SetUp: the driver goes before the form it works on, the form
        // before the module, and the module before the connection it borrowed. Deleting the form
        // is harmless when none was opened or it is already gone, as the pointer is null then.
        driver.reset();
        delete form.data();
        // Cleared before the module is destroyed, so that the global never points to a dead
        // object.
        frmZZD000 = nullptr;
        m_module.reset();
        DbTest::TearDown();
    }

    // Opens the screen for a signed-in user.
    TfrmQAI010 *open(const QString &user)
    {
        // The user must be set before the form is created, so that the form finds it while it is
        // being built.
        SessionEmpNo = user;
        auto *f = forms::createForm<TfrmQAI010>();
        form = f;
        driver = std::make_unique<FormDriver>(f);
        return f;
    }
    // The static cast relies on open() being the one place here that sets form. The result is null
    // before open() and after the form has been destroyed.
    TfrmQAI010 *f() const { return static_cast<TfrmQAI010 *>(form.data()); }

    // Types a number into the search edit and presses F3.
    void search(const QString &empNo)
    {
        // Needs an open form, since driver is null until then.
        driver->type(QStringLiteral("edtSearchEMP_NO"), empNo);
        driver->press(Qt::Key_F3);
    }

    void insert(const QString &sql, const QVariantMap &values = {})
    {
        db::Query q(db(), sql);
        // Keys are the placeholder names without the colon. A name that occurs twice in the
        // statement, such as :pDEPT in employee(), is given only once.
        for (auto it = values.begin(); it != values.end(); ++it)
            q.bind(it.key(), it.value());
        q.exec();
    }

    static QByteArray photo()
    {
        // A tiny picture is enough, but it has to be a real JPEG, in contrast to the plain text
        // stored as the photo of 10190003.
        QImage image(12, 16, QImage::Format_RGB32);
        image.fill(Qt::blue);
        return image::encodeJpeg(image);
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<FormDriver> driver;
    // A QPointer turns null when the widget is destroyed, so TearDown cannot delete the form
    // twice.
    QPointer<QWidget> form;

private:
    void company()
    {
        // Each entry starts with code and name, split at the colon, so a name must not contain
        // one. The same code goes into QA150MS and into both code columns of QA160MS; the tree
        // itself is written by the loop further down.
        for (const char *d : { "0000:회사:", "1100:인사팀:0000", "2200:객실팀:0000", "3100:시설팀:0000" }) {
            const QStringList p = QString::fromUtf8(d).split(u':');
            exec(QStringLiteral("INSERT INTO QA150MS (DEPT_CODE, DEPT_NAME, USE_YN) VALUES ('%1', '%2', 'Y')")
                     .arg(p[0], p[1]));
            exec(QStringLiteral("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_CODE, DEPT_TYPE, DEPT_AFF_YN, "
                                "USE_YN) VALUES ('%1', '%2', '%1', '2', 'Y', 'Y')")
                     .arg(p[0], p[1]));
        }
        exec(QStringLiteral("INSERT INTO QA170MS (BGN_DATE) VALUES ('2020-01-01')"));
        int sort = 0;
        // Code and parent: "0000:" splits into "0000" and an empty parent, which makes it the
        // root, and the other three hang below it. ++sort numbers them 1 to 4 in this order.
        for (const char *d : { "0000:", "1100:0000", "2200:0000", "3100:0000" }) {
            const QStringList p = QString::fromUtf8(d).split(u':');
            insert(QStringLiteral("INSERT INTO QA170DT (BGN_DATE, AFF_DEPT_CODE, UP_AFF_DEPT_CODE, SORT_ORD) "
                                  "VALUES ('2020-01-01', :pCODE, :pUP, :pSORT)"),
                { { "pCODE", p[0] }, { "pUP", p[1] }, { "pSORT", ++sort } });
        }
        // Called only now, when the departments, the start date and the tree rows are all stored.
        procs::rebuildOrgChart(db(), procs::OrgTables::primary());

        // Each entry is head, detail and name: "Q002:02:퇴직" becomes HEAD Q002, DETAIL 02 and the
        // name 퇴직, with ITEM2 repeating the detail. A row below that should show a name needs its
        // code here.
        const char *codes[] = { "Q002:01:재직", "Q002:02:퇴직", "Q005:06:부장", "Q005:11:사원", "Q008:03:팀장",
            "Q008:09:없음", "Q018:01:부", "Q018:02:모", "Q028:05:대졸", "Q029:01:회사원", "Q035:01:표창",
            "Q035:51:견책", "Q035:71:1회", "Q035:91:분실", "Q034:01:영어", "Q033:01:리더십", "Q036:01:우수",
            "Q039:01:조합원", "Q062:US:미국", "Q041:01:채용", "Q041:03:전보", "Q041:18:겸직", "Q042:01:정기",
            "Q066:01:국가기술", "Z0001:KR:대한민국" };
        for (const char *c : codes) {
            const QStringList p = QString::fromUtf8(c).split(u':');
            insert(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM2) VALUES (:pH, :pD, :pN, :pD)"),
                { { "pH", p[0] }, { "pD", p[1] }, { "pN", p[2] } });
        }
        // The licence row of 10190001 uses the class 01, the field IT and the certificate EIP from
        // these two tables.
        exec(QStringLiteral("INSERT INTO QJ040MS (CERT_CLAS, SPEC_CODE, SPEC_NAME) VALUES ('01', 'IT', '정보')"));
        exec(QStringLiteral("INSERT INTO QJ040DT (CERT_CLAS, SPEC_CODE, CERT_CODE, CERT_NAME) "
                            "VALUES ('01', 'IT', 'EIP', '정보처리기사')"));
        exec(QStringLiteral("INSERT INTO QA190MS (HOSP_CODE, HOSP_NAME) VALUES ('H001', '중앙병원')"));

        // Only 10000001 gets "Y" and so the HR rights. Only 10190002 has stay code 02 together
        // with a retirement date, and 10190003 has no resident number.
        employee("10000001", "관리자", "1100", "01", "", "Y", "8001011234567");
        employee("10000002", "김직원", "2200", "01", "", "N", "8502022234567");
        employee("10190001", "홍길동", "2200", "01", "", "N", "9001011234568");
        employee("10190002", "박퇴사", "3100", "02", "2024-06-30", "N", "7801011234569");
        employee("10190003", "이사진", "2200", "01", "", "N", "");
        // Only 10190001 gets these extra values; the other employees keep whatever the insert in
        // employee() left.
        exec(QStringLiteral(
            "UPDATE QA010MS SET EMP_POS_CODE = '06', EMP_MARRY_TYPE = '2', EMP_MARRY_DATE = '2015-05-05', "
            "EMP_RECOM_IO_TYPE = 'X', EMP_CAR_OWN_YN = 'N', EMP_CON_TERM = '4', EMP_HOUSE_HOLD_TYPE = '2', "
            "EMP_CNTRY_CODE = 'KR', EMP_PROBA_YN = 'N', EMP_LUNI_YN = 'Y' WHERE EMP_NO = '10190001'"));

        // Orders: confirmed hire and transfer, one concurrent post, one order not confirmed yet.
        order("10190001", "2020030101", "2020-03-01", "01", "1100", true, "");
        // The hire starts in 1100 and the transfer of 2022 leads to 2200, the department that the
        // employee row above also names. The concurrent post in 3100 carries duty 03, and the
        // order of 2030 is left unconfirmed.
        order("10190001", "2022010101", "2022-01-01", "03", "2200", true, "");
        order("10190001", "2023010101", "2023-01-01", "18", "3100", true, "03");
        order("10190001", "2030010101", "2030-01-01", "03", "3100", false, "");

        // Shared by the inserts whose only variable value is the employee number.
        const QVariantMap emp { { "pEMP_NO", "10190001" } };
        insert(QStringLiteral("INSERT INTO QA010DT (EMP_NO, EMP_PIC) VALUES (:pEMP_NO, :pPIC)"),
            { { "pEMP_NO", "10190001" }, { "pPIC", photo() } });
        // A photo row exists here, but its bytes cannot be decoded, which is a different case from
        // an employee without any row.
        insert(QStringLiteral("INSERT INTO QA010DT (EMP_NO, EMP_PIC) VALUES ('10190003', :pPIC)"),
            { { "pPIC", QByteArray("not a picture") } });
        insert(
            QStringLiteral("INSERT INTO QA020MS (EMP_NO, FAM_SEQ_NO, FAM_SOC_ID, FAM_REL_CODE, FAM_NAME, FAM_WITH_YN) "
                           "VALUES (:pEMP_NO, 1, FN_ZA010MS_03('6001011234567'), '01', '홍판서', 'Y')"),
            emp);
        // A relation that is no family code is not listed.
        insert(QStringLiteral("INSERT INTO QA020MS (EMP_NO, FAM_SEQ_NO, FAM_SOC_ID, FAM_REL_CODE, FAM_NAME) "
                              "VALUES (:pEMP_NO, 2, FN_ZA010MS_03(' '), '77', '남남')"),
            emp);
        insert(QStringLiteral("INSERT INTO QA030MS (EMP_NO, SCHS_ENT_YM, SCHS_GRA_YM, SCHS_CODE, SCHS_COMP_BA_TYPE) "
                              "VALUES (:pEMP_NO, '200803', '201202', '05', '1')"),
            emp);
        insert(QStringLiteral("INSERT INTO QA040MS (EMP_NO, CARE_ENT_DATE, CARE_RET_DATE, CARE_COMP_NAME, CARE_SAL, "
                              "CARE_YEAR) VALUES (:pEMP_NO, '2012-03-01', '2019-12-31', '이전회사', 2500000, 7.10)"),
            emp);
        insert(QStringLiteral(
                   "INSERT INTO QA050MS (EMP_NO, LICE_SEQ_NO, LICE_DATE, LICE_CLAS_CODE, LICE_SPEC_CODE, "
                   "LICE_CERT_CODE, LICE_COMP_BA_TYPE) VALUES (:pEMP_NO, 1, '2011-06-01', '01', 'IT', 'EIP', '1')"),
            emp);
        insert(QStringLiteral("INSERT INTO QA060MS (EMP_NO, LANG_DATE, LANG_CODE, LANG_TOT_PNT) "
                              "VALUES (:pEMP_NO, '2019-05-01', '01', '900/990')"),
            emp);
        // One row for each of the four award types. The codes 01, 51, 71 and 91 are the four Q035
        // entries from the list above.
        for (const auto &[type, date, code] :
            { std::tuple { "1", "2021-12-01", "01" }, std::tuple { "2", "2022-02-01", "51" },
                std::tuple { "3", "2023-03-03", "71" }, std::tuple { "4", "2023-04-04", "91" } })
            insert(QStringLiteral("INSERT INTO QA070MS (EMP_NO, AWRD_TYPE, AWRD_DATE, AWRD_CODE) "
                                  "VALUES (:pEMP_NO, :pT, :pD, :pC)"),
                { { "pEMP_NO", "10190001" }, { "pT", type }, { "pD", date }, { "pC", code } });
        // The first guarantee is an insurance and the second is none ("0"). The resident number is
        // a blank that still passes through the protecting function, like the real values
        // elsewhere.
        insert(QStringLiteral("INSERT INTO QA080MS (EMP_NO, ASSU_1_TYPE, ASSU_1_NAME, ASSU_1_SOC_ID, ASSU_1_ADDR1, "
                              "ASSU_1_AMT, ASSU_2_TYPE) VALUES (:pEMP_NO, '2', '서울보증', FN_ZA010MS_03(' '), "
                              "FN_ZA010MS_10('서울시 중구'), 30000000, '0')"),
            emp);
        insert(QStringLiteral("INSERT INTO QA090MS (EMP_NO, EDUC_BGN_DATE, EDUC_END_DATE, EDUC_TYPE, EDUC_COUR_CODE, "
                              "EDUC_EXP) VALUES (:pEMP_NO, '2022-05-02', '2022-05-06', '1', '01', 150000)"),
            emp);
        // H001 is the institution inserted above, so the result can be shown with its name.
        insert(QStringLiteral("INSERT INTO QA180DT (EMP_NO, MEXA_1_DATE, MEXA_HOSP_CODE, MEXA_RESULT1) "
                              "VALUES (:pEMP_NO, '2023-10-10', 'H001', '정상A')"),
            emp);
        insert(QStringLiteral("INSERT INTO QA110MS (EMP_NO, TRIP_BGN_DATE, TRIP_END_DATE, TRIP_CNTRY_CODE, TRIP_EXP) "
                              "VALUES (:pEMP_NO, '2023-06-01', '2023-06-05', 'US', 3000000)"),
            emp);
        insert(QStringLiteral("INSERT INTO QA120MS (EMP_NO, LUNI_BGN_DATE, LUNI_DUTY_CODE) "
                              "VALUES (:pEMP_NO, '2020-03-01', '01')"),
            emp);
    }

    void employee(const char *no, const char *name, const char *dept, const char *stay, const char *ret,
        const char *aff, const char *socId)
    {
        // One department serves as both affiliation and accounting department. The entry date is
        // 2020-03-01 for everyone, the same day as the hire order of 10190001. The resident number
        // goes through FN_ZA010MS_03 even when it is empty, and the e-mail is stored as a
        // protected blank.
        insert(
            QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_AFF_DEPT_CODE, EMP_ACC_DEPT_CODE, "
                           "EMP_STAY_CODE, EMP_RET_DATE, EMP_AFF_YN, EMP_SOC_ID, EMP_ENT_DATE, EMP_DUTY_CODE, "
                           "EMP_CNTRY_IO_TYPE, EMP_EMAIL) VALUES (:pNO, :pNAME, :pDEPT, :pDEPT, :pSTAY, :pRET, :pAFF, "
                           "FN_ZA010MS_03(:pSOC), '2020-03-01', '09', 'I', FN_ZA010MS_03(' '))"),
            { { "pNO", no }, { "pNAME", QString::fromUtf8(name) }, { "pDEPT", dept }, { "pSTAY", stay },
                { "pRET", ret }, { "pAFF", aff }, { "pSOC", socId } });
    }

    void order(const char *emp, const char *seq, const char *date, const char *code, const char *dept, bool confirmed,
        const char *duty)
    {
        // Both statements below use all six names, so one map serves them both. The sequence
        // number is the date plus two digits, as in 2020030101 for 2020-03-01, and it also fills
        // ANN_NO.
        const QVariantMap v { { "pEMP", emp }, { "pSEQ", seq }, { "pDATE", date }, { "pCODE", code }, { "pDEPT", dept },
            { "pDUTY", duty } };
        insert(
            QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE, ANN_NO, "
                           "ANN_POS_CODE, ANN_DUTY_CODE, ANN_AFF_DEPT_CODE, ANN_ACC_DEPT_CODE) VALUES (:pEMP, :pSEQ, "
                           ":pDATE, :pCODE, '01', :pSEQ, '06', :pDUTY, :pDEPT, :pDEPT)"),
            v);
        // Every order goes into QA140MS, but only a confirmed one also goes into QA140HS. The
        // order of 2030 is therefore missing from the second table, which is how the data tells it
        // apart.
        if (confirmed)
            insert(QStringLiteral("INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_POS_CODE, "
                                  "ANN_DUTY_CODE, ANN_AFF_DEPT_CODE, ANN_ACC_DEPT_CODE) VALUES (:pEMP, :pSEQ, :pDATE, "
                                  ":pCODE, '06', :pDUTY, :pDEPT, :pDEPT)"),
                v);
    }

    // Owns the module to which frmZZD000 points between SetUp and TearDown.
    std::unique_ptr<TfrmZZD000> m_module;
};

} // namespace insa::test
