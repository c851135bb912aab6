/*
 * Gives the tests a complete screen that stores its rows in a database. The constructor builds the
 * search, display and input controls, and the Do methods supply what the standard form leaves to
 * each screen. Search, save and delete all end in loadList, which reopens cdsList; each move in
 * that list copies the current row into the input edits. Save and delete report success through
 * SaveOk, which is set once the transaction is committed.
 */
#pragma once

// A small screen on the standard form, used by the tests only: a list of ZT_SAMPLE rows with
// search, new, edit, save, cancel and delete.

#include "framework/forms/FormBuilder.h"
#include "framework/forms/ZQI020.h"
#include "framework/lib/DataModule.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/Dialogs.h"

class TfrmZQT001 : public TfrmZQI020
{
    Q_OBJECT
public:
    explicit TfrmZQT001(QWidget *parent = nullptr)
        : TfrmZQI020(parent)
    {
        using insa::forms::Builder;
        setObjectName(QStringLiteral("frmZQT001"));
        edtSearchNAME = Builder(panSearch).edit(QStringLiteral("edtSearchNAME"), QStringLiteral("이름"), 100);

        cdsList = Builder::dataSet(this, QStringLiteral("cdsList"));
        Builder disp(panDisp);
        rgrList = disp.grid(QStringLiteral("rgrList"), cdsList,
            { { QStringLiteral("CODE"), QStringLiteral("코드"), 80 },
                { QStringLiteral("NAME"), QStringLiteral("이름"), 150 },
                { QStringLiteral("AMT"), QStringLiteral("금액"), 100 } });
        auto extras = disp.row();
        edtDispNote = extras.edit(QStringLiteral("edtDispNote"), QStringLiteral("메모"), 80);
        edtDispFixed = extras.edit(QStringLiteral("edtDispFixed"), {}, 80);
        edtDispFixed->setReadOnly(true);
        chkDispFlag = extras.check(QStringLiteral("chkDispFlag"), QStringLiteral("표시"));
        dtpDispDate = extras.datePicker(QStringLiteral("dtpDispDate"));

        Builder in(panInput);
        edtCODE = in.edit(QStringLiteral("edtCODE"), QStringLiteral("코드"), 80, 10);
        edtNAME = in.edit(QStringLiteral("edtNAME"), QStringLiteral("이름"));
        edtAMT = in.edit(QStringLiteral("edtAMT"), QStringLiteral("금액"), 100);
        medBASE_DATE = in.dateEdit(QStringLiteral("medBASE_DATE"), QStringLiteral("기준일"));
        medBASE_YM
            = in.maskEdit(QStringLiteral("medBASE_YM"), QStringLiteral("기준월"), QStringLiteral("9999-99;0;_"), 70);

        // Connected last, when the edits that the handler writes to exist.
        connect(cdsList, &insa::data::DataSet::afterScroll, this,
            insa::widgets::handler(this, &TfrmZQT001::cdsListAfterScroll));
    }

    // The count is stored before SetButtonState, so that it is up to date when the buttons are
    // worked out.
    void DoSearch() override
    {
        loadList();
        RecordCount = cdsList->recordCount();
        SetButtonState();
    }

    void DoAdd() override { edtCODE->setFocus(); }
    void DoEdit() override { edtNAME->setFocus(); }
    void DoCancel() override { ++cancels; }

    void DoSave() override
    {
        // A missing name ends the save before a transaction is begun, and SaveOk is left as it
        // was.
        if (edtNAME->text().isEmpty()) {
            insa::widgets::Dialogs::instance().messageBox(this, QMessageBox::Critical, QStringLiteral("입력오류"),
                QStringLiteral("이름을 입력하십시오."), QMessageBox::Ok, QMessageBox::Ok);
            return;
        }
        insa::db::Connection &db = dbsDB();
        // The log row and the data row belong to one transaction. If either exec throws, the
        // commit and SaveOk are skipped, so a log entry is not kept without its change.
        db.beginIfNone();
        insa::db::Query log(db,
            QStringLiteral("INSERT INTO ZT_SAMPLE_LOG (CODE, U_EMP_NO, U_DATE, U_IP) "
                           "VALUES (:pCODE, :pU_EMP_NO, :pU_DATE, :pU_IP)"));
        log.bind(QStringLiteral("pCODE"), edtCODE->text());
        insa::forms::bindAudit(log);
        log.exec();
        // Mode 3 is a new row; otherwise the row with this code is updated. Both statements use
        // the same parameter names, so one set of binds below serves either.
        insa::db::Query q(db,
            Mode == 3 ? QStringLiteral("INSERT INTO ZT_SAMPLE (CODE, NAME, AMT, U_EMP_NO, U_DATE, U_IP) "
                                       "VALUES (:pCODE, :pNAME, :pAMT, :pU_EMP_NO, :pU_DATE, :pU_IP)")
                      : QStringLiteral("UPDATE ZT_SAMPLE SET NAME = :pNAME, AMT = :pAMT, U_EMP_NO = :pU_EMP_NO, "
                                       "U_DATE = :pU_DATE, U_IP = :pU_IP WHERE CODE = :pCODE"));
        // The amount may show thousands separators taken over from the list's display text, so
        // "1,234" is bound as "1234".
        q.bind(QStringLiteral("pCODE"), edtCODE->text())
            .bind(QStringLiteral("pNAME"), edtNAME->text())
            .bind(QStringLiteral("pAMT"), edtAMT->text().remove(u','));
        insa::forms::bindAudit(q);
        q.exec();
        db.commit();
        SaveOk = 1;
        // Copied before the reload, because reopening the list can scroll it and overwrite edtCODE
        // with another row's code. locate then returns to the saved row.
        const QString code = edtCODE->text();
        loadList();
        cdsList->locate(QStringLiteral("CODE"), { code });
        RecordCount = cdsList->recordCount();
    }

    void DoDelete() override
    {
        // No is the default button, and any answer but Yes leaves the row and SaveOk alone.
        if (insa::widgets::Dialogs::instance().messageBox(this, QMessageBox::Question, QStringLiteral("삭제"),
                QStringLiteral("삭제하시겠습니까?"), QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            != QMessageBox::Yes)
            return;
        insa::db::Connection &db = dbsDB();
        db.beginIfNone();
        insa::db::Query q(db, QStringLiteral("DELETE FROM ZT_SAMPLE WHERE CODE = :pCODE"));
        // Takes the key from the current row of the list and not from edtCODE, whose text may have
        // been changed since the row was shown.
        q.bind(QStringLiteral("pCODE"), cdsList->fieldByName(QStringLiteral("CODE")).asString());
        q.exec();
        db.commit();
        SaveOk = 1;
        loadList();
        RecordCount = cdsList->recordCount();
    }

    void cdsListAfterScroll()
    {
        // Without a current row there are no field values to read. The edits then keep the text
        // they had.
        if (!cdsList->isActive() || cdsList->isEmpty())
            return;
        edtCODE->setText(cdsList->fieldByName(QStringLiteral("CODE")).asString());
        edtNAME->setText(cdsList->fieldByName(QStringLiteral("NAME")).asString());
        // AMT is copied as formatted for display, the other two as plain values; DoSave takes the
        // separators out again.
        edtAMT->setText(cdsList->fieldByName(QStringLiteral("AMT")).displayText());
    }

    // These pointers have no initial value; the constructor sets each of them.
    insa::widgets::Edit *edtSearchNAME;
    insa::data::DataSet *cdsList;
    insa::widgets::Grid *rgrList;
    insa::widgets::Edit *edtDispNote;
    insa::widgets::Edit *edtDispFixed;
    insa::widgets::CheckBox *chkDispFlag;
    insa::widgets::DatePicker *dtpDispDate;
    insa::widgets::Edit *edtCODE;
    insa::widgets::Edit *edtNAME;
    insa::widgets::Edit *edtAMT;
    insa::widgets::MaskEdit *medBASE_DATE;
    insa::widgets::MaskEdit *medBASE_YM;
    // Lets a test see how often the cancel hook ran.
    int cancels = 0;

private:
    // Filters on the start of the name: "Ki" becomes "Ki%", and an empty search box leaves "%". A
    // row whose NAME is NULL is not found even then, because LIKE does not match NULL.
    void loadList()
    {
        qryQuery->prepare(QStringLiteral("SELECT CODE, NAME, AMT FROM ZT_SAMPLE WHERE NAME LIKE :pNAME ORDER BY CODE"));
        qryQuery->bind(QStringLiteral("pNAME"), edtSearchNAME->text() + u'%');
        qryQuery->exec();
        // The list reads its rows from the executed query, so the query is closed only afterwards.
        cdsList->open(*qryQuery);
        qryQuery->close();
        // Applied after each load, when the list is open and its fields exist.
        SetNumericFormats(cdsList);
    }
};
