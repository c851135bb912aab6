/*
 * Prepares the data shared by the dorm tests and gives them short ways to insert employees, rooms
 * and stays. SetUp() adds villages, positions and occupants but no room or stay, so a test adds
 * the ones it needs before it searches. The helpers insert by SQL and pass by the checks of the
 * screens, which lets a test build states a form would refuse, such as two occupants in a room for
 * one.
 */
#pragma once

// The dorm screens on a small company (the contractor fixture's chart and users) with the six
// villages of Q054 (manager, telephone and address in ITEM1-ITEM3; "06" without a manager), the
// positions 05 과장 and 07 사원 of Q005, and a few occupants of every kind:
//
//   10250001 김사원  07 1000     10250002 이과장  05 2000     10250003 박사원  07 1000
//   16250001 최노무  labourer, contract type 2, area 3000
//   17250001 정용역  contractor staff, department 3000

#include "tests/facilities/contractors/ContractorFixture.h"

namespace insa::test {

class DormFixture : public ContractorFixture
{
protected:
    void SetUp() override
    {
        // Comes first, since the rows below go into the database it prepares. A derived fixture
        // has to call this SetUp() before its own inserts in the same way.
        ContractorFixture::SetUp();
        // A row with a blank DETAIL names the list itself and is no entry of it: the room screen
        // shows six villages for the seven Q054 rows.
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1, ITEM2, ITEM3) VALUES "
             "('Q054', ' ', '숙소마을', NULL, NULL, NULL), ('Q054', '01', '하린', '최관리', '033-111-0001', '평창군 "
             "하린로 1'), "
             "('Q054', '02', '솔', '박관리', '033-111-0002', '평창군 솔길 2'), ('Q054', '03', '눈꽃', NULL, NULL, "
             "NULL), "
             "('Q054', '04', '별빛', NULL, NULL, NULL), ('Q054', '05', '계곡', NULL, NULL, NULL), "
             "('Q054', '06', '숲속', NULL, NULL, NULL), "
             "('Q005', ' ', '직위', NULL, NULL, NULL), ('Q005', '05', '과장', NULL, NULL, NULL), "
             "('Q005', '07', '사원', NULL, NULL, NULL)");
        employee("10250001", "김사원", "07", "1000");
        employee("10250002", "이과장", "05", "2000");
        employee("10250003", "박사원", "07", "1000");
        // Labourers and contractor staff have tables of their own, so a number can be looked up
        // only together with the kind of occupant.
        exec("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, CONT_TYPE, WORK_AREA, DEPT_CODE, LAB_BGN_DATE, RESI_NO) VALUES "
             "('16250001', '최노무', '2', '3000', '3000', '2025-01-01', FN_ZA010MS_03('9001011234567'))");
        exec("INSERT INTO QI120MS (MPCM_NO, MPCM_K_NAME, MPCM_AFF_DEPT_CODE, MPCM_ACC_DEPT_CODE, MPCM_BGN_DATE, "
             "RESI_NO) VALUES "
             "('17250001', '정용역', '3000', '3000', '2025-01-01', FN_ZA010MS_03('8505052234567'))");
    }

    // The department is bound once and fills both department columns. ID number, telephone,
    // address and entry date are the same for each employee made here.
    void employee(const char *no, const char *name, const char *pos, const char *dept)
    {
        db::Query q(db(),
            QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_POS_CODE, EMP_AFF_DEPT_CODE, "
                           "EMP_ACC_DEPT_CODE, EMP_STAY_CODE, EMP_SOC_ID, EMP_MOBIL_NO, EMP_ADDR1, EMP_ENT_DATE) "
                           "VALUES (:pNO, :pNAME, :pPOS, :pDEPT, :pDEPT, '01', FN_ZA010MS_03('8001011234567'), "
                           "FN_ZA010MS_03('010-1234-5678'), FN_ZA010MS_10('평창군 대관령면 1'), '2020-01-01')"));
        q.bindAll({ { "pNO", no }, { "pNAME", QString::fromUtf8(name) }, { "pPOS", pos }, { "pDEPT", dept } });
        q.exec();
    }

    // The capacity is a text, so that a test can also leave it empty.
    void room(const char *town, const char *bld, const char *no, const char *capacity = "2", const char *useYn = "Y")
    {
        db::Query q(db(),
            QStringLiteral("INSERT INTO QI010MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, LODG_POSS_CNT, "
                           "LODG_BGN_DATE, LODG_USE_YN) VALUES (:pTOWN, :pBLD, :pNO, :pCNT, '2020-01-01', :pUSE)"));
        q.bindAll({ { "pTOWN", town }, { "pBLD", bld }, { "pNO", no }, { "pCNT", capacity }, { "pUSE", useYn } });
        q.exec();
    }

    // Without an end date the stay is open. Nothing here checks that the room exists, that it has
    // a free place or that the person has no other open stay.
    void stay(const QString &town, const QString &bld, const QString &no, const QString &pers, const QString &kind,
        const QString &in, const QString &out = {})
    {
        db::Query q(db(),
            QStringLiteral("INSERT INTO QI020MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, LODG_PERS, "
                           "LODG_PERS_TYPE, LODG_IN_DATE, LODG_OUT_DATE) VALUES (:pTOWN, :pBLD, :pNO, :pPERS, "
                           ":pKIND, :pIN, :pOUT)"));
        q.bindAll({ { "pTOWN", town }, { "pBLD", bld }, { "pNO", no }, { "pPERS", pers }, { "pKIND", kind },
            { "pIN", in }, { "pOUT", out } });
        q.exec();
    }

    // Queues the path for the file dialog and No for a message box, so it must be called before
    // the export button is clicked. The sheet itself is written by the form.
    QString nextExport(const QString &name)
    {
        const QString path = m_dir.filePath(name + QStringLiteral(".xls"));
        dialogs.answerFile(path);
        dialogs.answer(QMessageBox::No);
        return path;
    }

    // Removed with its files when the fixture is destroyed, so a sheet has to be read within its
    // test.
    QTemporaryDir m_dir;
};

} // namespace insa::test
