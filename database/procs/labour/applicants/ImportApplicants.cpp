/*
 * Turns one web application into a labourer's rows, working inside a transaction the caller opens
 * and ends. ImportApplicants first reads the stored application, claims it and draws a number, and
 * only then writes. The master and side rows go through Writes, which takes values from the screen
 * row and stamps its statements with the same writer and time. LoginHashesAhead is meant to run
 * before that transaction: it predicts the coming numbers and hashes them in parallel, and its
 * result is handed back in as `loginHashes`. ApplicationPhoto yields the bytes that can be passed
 * as `photo`.
 */
#include "database/procs/labour/applicants/ImportApplicants.h"

#include "database/procs/common/LabourSql.h"
#include "framework/lib/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/image/Jpeg.h"

#include <QVector>
#include <thread>
#include <vector>

namespace insa::labour {

namespace {

// Holds references to the connection, the row and the writer, so it must not outlive the arguments
// it was built from. The server's time is read once at construction, so the rows stamped through
// one instance carry the same U_DATE.
class Writes
{
public:
    Writes(db::Connection &db, const ApplicantValues &row, const Writer &writer)
        : m_db(db)
        , m_row(row)
        , m_writer(writer)
        , m_now(db.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
    {
    }

    QString value(const QString &field) const { return m_row.value(field); }
    // Builds the name of a slot column: the pattern "LICE_CERT%1_CODE" with slot 3 reads
    // LICE_CERT3_CODE. A name the row lacks gives an empty string, which the slot loops below
    // treat as an unused slot.
    QString value(const char *pattern, int slot) const { return m_row.value(QString::fromLatin1(pattern).arg(slot)); }

    // INSERT of the columns with their values (SQL expressions over :p + column) and the audit columns.
    void insert(const QString &table, const QList<std::pair<QString, QString>> &columns, const QVariantMap &values)
    {
        // Table, column names and expressions become part of the SQL text, so they have to be
        // constants from the code; data goes in only through `values`, whose keys are the
        // placeholder names without the colon. A placeholder used in an expression needs an entry
        // there, except for the three audit ones, which are bound by audit().
        QStringList names, exprs;
        for (const auto &[name, expr] : columns) {
            names << name;
            exprs << expr;
        }
        names << QStringLiteral("U_EMP_NO") << QStringLiteral("U_DATE") << QStringLiteral("U_IP");
        exprs << QStringLiteral(":pU_EMP_NO") << QStringLiteral(":pU_DATE") << QStringLiteral(":pU_IP");
        db::Query q(m_db,
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, names.join(QStringLiteral(", ")), exprs.join(QStringLiteral(", "))));
        for (auto it = values.begin(); it != values.end(); ++it)
            q.bind(it.key(), it.value());
        audit(q);
        q.exec();
    }

    void audit(db::Query &q) const
    {
        q.bind(QStringLiteral("pU_EMP_NO"), m_writer.empNo).bind(QStringLiteral("pU_IP"), m_writer.ip);
        // A statement may leave out the time stamp, so it is bound only where the text has the
        // placeholder; the employee number and address are bound unconditionally and must
        // therefore appear in each statement passed here.
        if (q.hasParam(QStringLiteral("pU_DATE")))
            q.bind(QStringLiteral("pU_DATE"), m_now);
    }

    db::Connection &db() const { return m_db; }

private:
    db::Connection &m_db;
    const ApplicantValues &m_row;
    const Writer &m_writer;
    QString m_now;
};

// A column written as a bound value of the same name.
std::pair<QString, QString> same(const char *column)
{
    return { QLatin1String(column), QStringLiteral(":p") + QLatin1String(column) };
}

// A protected column: the value, or the protected blank when it is empty.
std::pair<QString, QString> protectedColumn(const char *column, const char *function = "FN_ZA010MS_03")
{
    // COALESCE turns a null value into one blank before the function sees it. The placeholder
    // keeps the column's name, so LAB_TEL is bound as pLAB_TEL; callers choose the function per
    // column through the second argument.
    return { QLatin1String(column),
        QStringLiteral("%1(COALESCE(CAST(:p%2 AS VARCHAR(1000)), ' '))")
            .arg(QLatin1String(function), QLatin1String(column)) };
}

ImportOutcome refusal(ImportResult result, const QString &message, const QString &caption)
{
    return { result, QString(), message, caption };
}

} // namespace

// An empty result, passed on as `photo`, makes ImportApplicants leave both photo tables alone.
QByteArray ApplicationPhoto(db::Connection &db, const QString &applicationNo)
{
    if (applicationNo.size() != 8)
        return {};
    db::Query q(db, QStringLiteral("SELECT LAB_IMG FROM QG911DT WHERE LAB_NO = :pLAB_NO"));
    q.bind(QStringLiteral("pLAB_NO"), applicationNo);
    q.exec();
    const QByteArray bytes = q.next() ? q.bytes(0) : QByteArray();
    // Stored as the staff photos are: decoded within the pixel limit and re-encoded within bounds.
    return image::isJpeg(bytes) ? image::boundedJpeg(bytes, image::kStoredPhotoBounds) : QByteArray();
}

namespace {

// Runs in whatever transaction is open, so the caller decides by commit or rollback whether the
// draw stands. The return value is either a number or an error text beginning "ERR", and both
// callers test for that before using it. The year is cut out of the date text: "2024-03-05" gives
// "24".
QString drawNumber(db::Connection &db)
{
    db::StoredProc proc(db, QStringLiteral("PR_GETADMINNO"));
    proc.setParam(QStringLiteral("I_GUBUN"), QStringLiteral("QL"));
    proc.setParam(QStringLiteral("I_DATE"), db.serverDate().mid(2, 2));
    proc.execProc();
    return proc.paramStr(QStringLiteral("O_NO"));
}

} // namespace

QHash<QString, QString> LoginHashesAhead(db::Connection &db, int count)
{
    // An open transaction has to be refused because the rollback below would discard the caller's
    // work along with the trial draw.
    if (count <= 0 || db.inTransaction() || !LoginTakesHash(db))
        return {};
    db.startTransaction();
    QString first;
    // The transaction started here must not stay open when the draw throws, so it is rolled back
    // before the exception travels on.
    try {
        first = drawNumber(db);
    } catch (...) {
        db.rollback();
        throw;
    }
    db.rollback();
    if (first.startsWith(QLatin1String("ERR")) || first.size() != 8)
        return {};
    QStringList numbers;
    // The first four characters are kept as a prefix and the last four are counted upwards with
    // leading zeros: a draw ending in 0098 with a count of 3 gives 0098, 0099 and 0100. The run
    // stops at 9999, since a fifth digit would break the eight-character form, so fewer than
    // `count` numbers may result.
    for (int serial = first.mid(4).toInt(); numbers.size() < count && serial <= 9999; ++serial)
        numbers << first.left(4) + QStringLiteral("%1").arg(serial, 4, 10, QLatin1Char('0'));
    QVector<QString> hashes(numbers.size());
    // The standard library may report 0 cores, which the lower bound turns into one worker; the
    // upper bound avoids workers with nothing to do. The list holds at least one number here, so
    // the bounds are in order.
    const int threads = qBound(1, int(std::thread::hardware_concurrency()), int(numbers.size()));
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&numbers, &hashes, t, threads] {
            // Workers stride through the list: with 10 numbers and 4 threads, worker 1 takes
            // indexes 1, 5 and 9. No two touch the same element and the vector has its full size
            // beforehand, so no lock is needed. Copying or resizing `hashes` while they run would
            // break this.
            for (int i = t; i < numbers.size(); i += threads)
                hashes[i] = security::hashPassword(numbers.at(i));
        });
    // The workers refer to local variables, so all of them must finish before the results are read
    // and the function returns.
    for (std::thread &w : workers)
        w.join();
    QHash<QString, QString> out;
    for (int i = 0; i < numbers.size(); ++i)
        out.insert(numbers.at(i), hashes.at(i));
    return out;
}

ImportOutcome ImportApplicants(db::Connection &db, const ApplicantValues &row, const QByteArray &photo,
    const Writer &writer, const QHash<QString, QString> &loginHashes)
{
    Writes w(db, row, writer);
    const QString applicationNo = w.value(QStringLiteral("LAB_NO"));
    const QString alreadyText = QStringLiteral("성명 : [") + w.value(QStringLiteral("LAB_K_NAME"))
        + QStringLiteral("] \r은 이미 등록되었습니다.");
    const QString already = QStringLiteral("중복");

    // The application as it is stored now: its flag and its form of employment.
    db::Query stored(db, QStringLiteral("SELECT ACCEPT_FLAG, WORK_FORM FROM QG910MS WHERE LAB_NO = :pLAB_NO"));
    stored.bind(QStringLiteral("pLAB_NO"), applicationNo);
    stored.exec();
    // Both stay empty when no row is found. Such an application passes the next two checks and is
    // stopped by the claim, which then updates nothing.
    QString flag, form;
    if (stored.next()) {
        flag = stored.str(QStringLiteral("ACCEPT_FLAG"));
        form = stored.str(QStringLiteral("WORK_FORM"));
    }
    stored.close();
    // This check only saves work in the usual case. The flag may still change after the read, so
    // the conditional update below is what decides.
    if (flag == QLatin1String("A"))
        return refusal(ImportResult::AlreadyConfirmed, alreadyText, already);
    if (form.startsWith(QStringLiteral("경기")))
        return refusal(ImportResult::Caddie,
            QStringLiteral("성명 : [") + form + QStringLiteral("] \r은 확정시킬 수 없습니다."),
            QStringLiteral("경기도우미"));

    // The claim: only one transaction turns the flag to 'A'; another one waiting on the row
    // finds it taken.
    db::Query claim(db,
        QStringLiteral("UPDATE QG910MS SET ACCEPT_FLAG = 'A', U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP "
                       "WHERE LAB_NO = :pLAB_NO AND (ACCEPT_FLAG IS NULL OR ACCEPT_FLAG <> 'A')"));
    claim.bind(QStringLiteral("pLAB_NO"), applicationNo);
    w.audit(claim);
    claim.exec();
    // Zero rows means that the flag was already 'A' or that no application has this number. The
    // update tests for NULL separately because in SQL NULL <> 'A' is not true, and an application
    // never flagged could otherwise not be claimed.
    if (claim.rowsAffected() != 1)
        return refusal(ImportResult::AlreadyConfirmed, alreadyText, already);

    // Drawn only after the claim has succeeded, so a refused application uses up no number. From
    // here on the flag is already changed in this transaction, which is why a failed draw also
    // needs the caller's rollback.
    const QString no = drawNumber(db);
    if (no.startsWith(QLatin1String("ERR")))
        return refusal(ImportResult::NumberFailed, no, QStringLiteral("관리번호"));

    // The labourer master.
    const QString tel = DigitsOf(w.value(QStringLiteral("LAB_TEL")));
    const QString telShown = tel.isEmpty() ? QString() : tel.mid(0, 3) + u'-' + tel.mid(3, 3) + u'-' + tel.mid(6, 4);
    const QString resi = DigitsOf(w.value(QStringLiteral("RESI_NO")));
    // Keys are placeholder names of the target table, which differ in places from the
    // application's: WRI_DATE feeds REQU_DATE, MIL_EXE_MOT feeds MIL_EXEM_REAS and LAB_RLF_YN
    // feeds RLF_YN. A WRI_DATE of "2024/03/05 10:20" is cut to ten characters and stored as
    // "2024-03-05". Any FORLIVE other than exactly "내국인", an empty one included, is stored as 'O'.
    QVariantMap master {
        { QStringLiteral("pLAB_NO"), no },
        { QStringLiteral("pRESI_NO"), resi },
        { QStringLiteral("pREQU_DATE"), w.value(QStringLiteral("WRI_DATE")).left(10).replace(u'/', u'-') },
        { QStringLiteral("pLAB_SEX"), LabSexOf(resi) },
        { QStringLiteral("pLAB_TEL"), telShown },
        { QStringLiteral("pLAB_CNTRY_IO_TYPE"),
            w.value(QStringLiteral("FORLIVE")) == QStringLiteral("내국인") ? QStringLiteral("I")
                                                                           : QStringLiteral("O") },
        { QStringLiteral("pMIL_EXEM_REAS"), w.value(QStringLiteral("MIL_EXE_MOT")) },
        { QStringLiteral("pRLF_YN"), w.value(QStringLiteral("LAB_RLF_YN")) },
    };
    // Lists the columns that need an SQL function or whose value was prepared above. BANK_ACCT_NO
    // is written from a constant, so it has no placeholder and no entry in `master`.
    QList<std::pair<QString, QString>> columns { same("LAB_NO"),
        { QStringLiteral("RESI_NO"), QStringLiteral("FN_ZA010MS_03(:pRESI_NO)") }, same("REQU_DATE"), same("LAB_SEX"),
        protectedColumn("LAB_TEL"), protectedColumn("LAB_MOBI"), protectedColumn("LAB_ADDR1", "FN_ZA010MS_10"),
        protectedColumn("LAB_ADDR2", "FN_ZA010MS_10"), protectedColumn("LAB_EMAIL"),
        protectedColumn("LAB_DOM_ADDR1", "FN_ZA010MS_10"), protectedColumn("LAB_DOM_ADDR2", "FN_ZA010MS_10"),
        same("LAB_CNTRY_IO_TYPE"), same("MIL_EXEM_REAS"), same("RLF_YN"),
        { QStringLiteral("BANK_ACCT_NO"), QStringLiteral("FN_ZA010MS_03('  ')") } };
    // These columns are already in the list above, so only their values are added. A protected
    // column added there needs its name here too, unless `master` sets it directly as it does for
    // LAB_TEL.
    for (const char *c : { "LAB_MOBI", "LAB_ADDR1", "LAB_ADDR2", "LAB_EMAIL", "LAB_DOM_ADDR1", "LAB_DOM_ADDR2" })
        master.insert(QStringLiteral("p") + QLatin1String(c), w.value(QLatin1String(c)));
    // Plain columns, bound under the same name in both tables: each pass adds the column and its
    // value together, so a new one needs only its name here. A column already listed above would
    // end up twice in the INSERT.
    for (const char *c : { "LAB_K_NAME", "LAB_ZIP", "MIL_CODE", "MIL_ARMY_CODE", "MIL_GRADE_CODE", "HLTH_HGHT",
             "HLTH_WGHT", "HLTH_EYE_L", "HLTH_EYE_R", "LAB_DOM_ZIP", "LAB_C_NAME", "LAB_HLTH_BLOOD_CODE",
             "LAB_BIRTH_DATE", "LAB_DISEASE", "LAB_HEALTH", "LAB_RELIG_CODE", "LAB_HOBBY_CODE", "LAB_SPC_CODE",
             "LAB_SPC_ACT", "LAB_OBS_YN", "LAB_MIL_BRNCH_CODE" }) {
        columns << same(c);
        master.insert(QStringLiteral("p") + QLatin1String(c), w.value(QLatin1String(c)));
    }
    w.insert(QStringLiteral("QG010MS"), columns, master);

    // Schooling, as HR coded it.
    if (!w.value(QStringLiteral("SCHS_CODE")).trimmed().isEmpty()) {
        QVariantMap values { { QStringLiteral("pLAB_NO"), no } };
        QList<std::pair<QString, QString>> schooling { same("LAB_NO") };
        for (const char *c : { "ENT_YM", "GRA_YM", "SCHS_CODE", "MJR_CLAS_CODE", "MJR_COUR_CODE", "MJR_SUBJ_CODE",
                 "SCHL_CLAS_CODE", "SCHL_AREA_CODE", "SCHL_EDUC_CODE" }) {
            schooling << same(c);
            values.insert(QStringLiteral("p") + QLatin1String(c), w.value(QLatin1String(c)));
        }
        w.insert(QStringLiteral("QG016DT"), schooling, values);
    }

    // SEQ_NO is the slot's own number and not a running count, so empty slots leave gaps: with
    // slots 1 and 3 filled, the rows are numbered 1 and 3.
    const QList<std::pair<QString, QString>> numbered { same("LAB_NO"), same("SEQ_NO") };
    // Family: named slots; relation '00' is kept as '99'.
    for (int n = 1; n <= 5; ++n) {
        if (w.value("FAM_NAME%1", n).trimmed().isEmpty())
            continue;
        QString relation = w.value("FAM_RET%1", n).trimmed();
        if (relation == QLatin1String("00"))
            relation = QStringLiteral("99");
        w.insert(QStringLiteral("QG015DT"),
            numbered
                + QList<std::pair<QString, QString>> { same("REL_CODE"), same("NAME"), same("AGE"), same("COMP_NAME"),
                    same("POS_NAME"), same("WITH_YN") },
            { { QStringLiteral("pLAB_NO"), no }, { QStringLiteral("pSEQ_NO"), n },
                { QStringLiteral("pREL_CODE"), relation }, { QStringLiteral("pNAME"), w.value("FAM_NAME%1", n) },
                { QStringLiteral("pAGE"), w.value("FAM_AGE%1", n) },
                { QStringLiteral("pCOMP_NAME"), w.value("FAM_JOB_PLA%1", n) },
                { QStringLiteral("pPOS_NAME"), w.value("FAM_JOB_CLS%1", n) },
                { QStringLiteral("pWITH_YN"), w.value("FAM_JOB_LIV%1", n) } });
    }
    // Career: slots with an employer; the start as the list shows it (a slot's fixed date when
    // none is given keeps the rows apart).
    for (int n = 1; n <= 4; ++n) {
        if (w.value("CAR_DEPT%1", n).trimmed().isEmpty())
            continue;
        // The employer's name comes from CAR_DEPT, the same field that decides whether the slot is
        // used, and lands in COMP_NAME.
        w.insert(QStringLiteral("QG012DT"),
            { same("LAB_NO"), same("ENT_DATE"), same("RET_DATE"), same("COMP_NAME"), same("POS_NAME"),
                same("WORK_NAME") },
            { { QStringLiteral("pLAB_NO"), no }, { QStringLiteral("pENT_DATE"), w.value("CAR_TRM_FROM%1", n) },
                { QStringLiteral("pRET_DATE"), w.value("CAR_TRM_TO%1", n) },
                { QStringLiteral("pCOMP_NAME"), w.value("CAR_DEPT%1", n) },
                { QStringLiteral("pPOS_NAME"), w.value("CAR_POS_NAME%1", n) },
                { QStringLiteral("pWORK_NAME"), w.value("CAR_JOB%1", n) } });
    }
    // Licences coded by HR.
    for (int n = 1; n <= 5; ++n) {
        // The certificate code alone decides, so a slot with a date or an issuer but no code is
        // left out.
        if (w.value("LICE_CERT%1_CODE", n).trimmed().isEmpty())
            continue;
        w.insert(QStringLiteral("QG013DT"),
            numbered
                + QList<std::pair<QString, QString>> { same("ACQU_DATE"), same("CLAS_CODE"), same("SPEC_CODE"),
                    same("CERT_CODE"), same("ORGN_NAME"), same("GRADE") },
            { { QStringLiteral("pLAB_NO"), no }, { QStringLiteral("pSEQ_NO"), n },
                { QStringLiteral("pACQU_DATE"), w.value("ACQU_DATE%1", n) },
                { QStringLiteral("pCLAS_CODE"), w.value("LICE_CLAS%1_CODE", n) },
                { QStringLiteral("pSPEC_CODE"), w.value("LICE_SPEC%1_CODE", n) },
                { QStringLiteral("pCERT_CODE"), w.value("LICE_CERT%1_CODE", n) },
                { QStringLiteral("pORGN_NAME"), w.value("ORGN_NAME%1", n) },
                { QStringLiteral("pGRADE"), w.value("LICE_GRADE%1", n) } });
    }
    // Languages with a date.
    for (int n = 1; n <= 4; ++n) {
        // A slot with a language or score but no date is not written.
        if (w.value("LANG_DATE%1", n).trimmed().isEmpty())
            continue;
        w.insert(QStringLiteral("QG017DT"),
            numbered
                + QList<std::pair<QString, QString>> { same("LANG_CODE"), same("LANG_EXAM_NAME"), same("LANG_PNT"),
                    same("LANG_DATE") },
            { { QStringLiteral("pLAB_NO"), no }, { QStringLiteral("pSEQ_NO"), n },
                { QStringLiteral("pLANG_CODE"), w.value("LANG_CODE%1", n) },
                { QStringLiteral("pLANG_EXAM_NAME"), w.value("LANG_EXAM_NAME%1", n) },
                { QStringLiteral("pLANG_PNT"), w.value("LANG_PNT%1", n) },
                { QStringLiteral("pLANG_DATE"), w.value("LANG_DATE%1", n) } });
    }

    InsertEquipment(db, no, QStringLiteral("21"), writer);
    InsertEquipment(db, no, QStringLiteral("01"), writer);
    // value() gives an empty string when the drawn number was not among those hashed ahead.
    InsertLabLogin(db, no, w.value(QStringLiteral("LAB_K_NAME")), writer, loginHashes.value(no));

    if (!photo.isEmpty()) {
        // Any row under this number is removed first, so the insert replaces a photo instead of
        // adding a second one. The member photo below follows the same pattern under its own key.
        db::Query del(db, QStringLiteral("DELETE FROM QG011DT WHERE LAB_NO = :pLAB_NO"));
        del.bind(QStringLiteral("pLAB_NO"), no);
        del.exec();
        w.insert(QStringLiteral("QG011DT"), { same("LAB_NO"), same("LAB_IMG") },
            { { QStringLiteral("pLAB_NO"), no }, { QStringLiteral("pLAB_IMG"), photo } });
        const QString member = MemberNoOf(no);
        db::Query delMember(db, QStringLiteral("DELETE FROM BX010MS WHERE MEMBER_NO = :pMEMBER_NO"));
        delMember.bind(QStringLiteral("pMEMBER_NO"), member);
        delMember.exec();
        // Written out because this table calls its time stamp U_SYS_DATE, while Writes::insert
        // names the column U_DATE. The placeholder is still :pU_DATE, so audit() can bind it as
        // usual.
        db::Query ins(db,
            QStringLiteral("INSERT INTO BX010MS (MEMBER_NO, MEMBER_PHOTO, U_EMP_NO, U_SYS_DATE, U_IP) "
                           "VALUES (:pMEMBER_NO, :pPHOTO, :pU_EMP_NO, :pU_DATE, :pU_IP)"));
        ins.bind(QStringLiteral("pMEMBER_NO"), member).bind(QStringLiteral("pPHOTO"), photo);
        w.audit(ins);
        ins.exec();
    }
    // Nothing is committed here; the rows and the claim become lasting only when the caller
    // commits.
    return { ImportResult::Confirmed, no, QString(), QString() };
}

} // namespace insa::labour
