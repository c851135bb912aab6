#pragma once

// Facility tickets on the contractor fixture's company:
//
//   10000001 관리자 (HR)  family 1 배우자 김아내, 2 자녀 김첫째
//   10000002 이담당        family 1 자녀 이아들
//   17240001 용역일 (contractor staff, active)  family 1 배우자 박부인
//   13240001 곤도라 (contractor staff with a gondola card, active), no allowance row, family 1 자녀 곤딸
//
// Allowances: "10" lift 4, rental 2, the others 1 (gondola 2); "17" every count 3.

#include "framework/forms/ReportViewerForm.h"
#include "platform/db/DbError.h"
#include "platform/db/StoredProc.h"
#include "tests/facilities/contractors/ContractorFixture.h"

#include <functional>

namespace insa::test {

class TicketFixture : public ContractorFixture
{
protected:
    void SetUp() override
    {
        ContractorFixture::SetUp();
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q018', '01', '배우자'), ('Q018', '02', '자녀')");
        exec("INSERT INTO QI120MS (MPCM_NO, MPCM_K_NAME, MPCM_AFF_DEPT_CODE) VALUES ('17240001', '용역일', '1000'), "
             "('13240001', '곤도라', '1000')");
        exec("INSERT INTO QI300MS (APP_GUBUN, APP_GUBUN_NAME, LIFT_CNT, RENTAL_CNT, SCHOOL_CNT, SN_SLED_CNT, "
             "GONDORA_CNT, "
             "WA_SLED_CNT, HORSE_CNT, SAUNA_CNT) VALUES ('10', '직원', 4, 2, 1, 1, 2, 1, 1, 1), "
             "('17', '용역', 3, 3, 3, 3, 3, 3, 3, 3)");
        exec("INSERT INTO QI310MS (EMP_NO, FAM_SEQ_NO, FAM_REL_CODE, FAM_NAME) VALUES ('10000001', 1, '01', '김아내'), "
             "('10000001', 2, '02', '김첫째'), ('10000002', 1, '02', '이아들'), ('17240001', 1, '01', '박부인'), "
             "('13240001', 1, '02', '곤딸')");
    }

    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<forms::TfrmReportViewer *>(w))
                delete w;
        ContractorFixture::TearDown();
    }

    // One call of a procedure with every declared parameter set (empty where not given).
    void call(const char *proc, const QList<std::pair<QString, QString>> &values)
    {
        db::StoredProc p(db(), QString::fromLatin1(proc));
        for (const QString &name : p.paramNames())
            p.setParam(name, QString());
        p.setParam(QStringLiteral("AU_EMP_NO"), QStringLiteral("10000001"));
        p.setParam(QStringLiteral("AU_IP"), QStringLiteral("10.1.2.3"));
        for (const auto &[name, value] : values)
            p.setParam(name, value);
        p.execProc();
    }

    static int raised(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const db::DbError &e) {
            return e.nativeCode();
        }
        return 0;
    }

    QString serverDay() { return db().serverDate().remove(u'-'); }

    template <class V> QList<V *> viewers()
    {
        QList<V *> out;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<V *>(w))
                out << v;
        return out;
    }

    void reopenAs(const char *empNo)
    {
        driver.reset();
        delete m_form.data();
        SessionEmpNo = QString::fromLatin1(empNo);
    }
};

} // namespace insa::test
