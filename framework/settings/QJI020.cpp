/*
 * Maintains the schools of QJ020MS, chosen through two code lists, the kind of institution and the
 * area. The constructor builds the three grids and the edits, then describes the school table in
 * m_schools, which lists() hands to the base form. DoSearch opens only the two code lists; the
 * schools follow from their afterScroll signals, which lead to loadSchools. A school thus belongs
 * to the pair of rows current in cdsClas and cdsArea.
 */
#include "framework/settings/QJI020.h"

#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeListSql.h"
#include "framework/settings/SettingsKit.h"

using namespace insa;
using forms::Builder;
using settings::column;

TfrmQJI020::TfrmQJI020(QWidget *parent)
    : ReferenceForm(parent)
{
    setObjectName(QStringLiteral("frmQJI020"));
    setWindowTitle(QStringLiteral("학교 관리"));
    cdsClas = Builder::dataSet(this, QStringLiteral("cdsClas"));
    cdsArea = Builder::dataSet(this, QStringLiteral("cdsArea"));
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));

    Builder lists = settings::sideBySide(panDisp);
    rgrClas = lists.grid(
        QStringLiteral("rgrClas"), cdsClas, { column(QStringLiteral("CLAS_NAME"), QStringLiteral("교육기관"), 128) });
    rgrClas->setFixedWidth(150);
    rgrArea = lists.grid(
        QStringLiteral("rgrArea"), cdsArea, { column(QStringLiteral("AREA_NAME"), QStringLiteral("지역"), 108) });
    rgrArea->setFixedWidth(130);
    rgrDef = lists.grid(QStringLiteral("rgrDef"), cdsDef,
        { column(QStringLiteral("EDUC_CODE"), QStringLiteral("학교코드"), 80, Qt::AlignCenter),
            column(QStringLiteral("EDUC_NAME"), QStringLiteral("학교명"), 300) });
    SetRecordList(cdsDef, rgrDef);

    Builder in(panInput);
    dedCLAS_NAME
        = in.dbEdit(QStringLiteral("dedCLAS_NAME"), QStringLiteral("교육기관"), cdsDef, QStringLiteral("CLAS_NAME"));
    dedAREA_NAME
        = in.dbEdit(QStringLiteral("dedAREA_NAME"), QStringLiteral("지역"), cdsDef, QStringLiteral("AREA_NAME"));
    dedEDUC_CODE = in.dbEdit(
        QStringLiteral("dedEDUC_CODE"), QStringLiteral("학교코드"), cdsDef, QStringLiteral("EDUC_CODE"), 100);
    dedEDUC_NAME
        = in.dbEdit(QStringLiteral("dedEDUC_NAME"), QStringLiteral("학교명"), cdsDef, QStringLiteral("EDUC_NAME"));
    // Kind and area come from the selected rows of the two lists, so their names are shown here
    // but not typed.
    dedCLAS_NAME->setReadOnly(true);
    dedAREA_NAME->setReadOnly(true);

    m_schools.table = QStringLiteral("QJ020MS");
    // A school is identified by all three columns together: the same EDUC_CODE may occur again
    // under another kind or area, and EDUC_CODE alone would not single out a row.
    m_schools.keys
        = QStringList { QStringLiteral("EDUC_CLAS"), QStringLiteral("AREA_CODE"), QStringLiteral("EDUC_CODE") };
    m_schools.nameField = QStringLiteral("EDUC_NAME");
    m_schools.emptyCodeText = QStringLiteral("학교코드는 반드시 입력하세요");
    m_schools.emptyNameText = QStringLiteral("학교명은 반드시 입력하세요");
    // m_schools keeps pointers to the dataset and the edits, so they have to be created before
    // this point.
    m_schools.rows = cdsDef;
    m_schools.dedCode = dedEDUC_CODE;
    m_schools.dedName = dedEDUC_NAME;
    // Each entry gives a field of the school row, the list that supplies it and the field in that
    // list. The two codes are part of the key; the two names serve the read-only edits.
    m_schools.inherits = { { QStringLiteral("EDUC_CLAS"), cdsClas, QStringLiteral("EDUC_CLAS") },
        { QStringLiteral("CLAS_NAME"), cdsClas, QStringLiteral("CLAS_NAME") },
        { QStringLiteral("AREA_CODE"), cdsArea, QStringLiteral("AREA_CODE") },
        { QStringLiteral("AREA_NAME"), cdsArea, QStringLiteral("AREA_NAME") } };

    // Both lists share one slot because the schools depend on the pair: moving in either one makes
    // the shown schools out of date.
    for (data::DataSet *codes : { cdsClas, cdsArea })
        connect(codes, &data::DataSet::afterScroll, this, widgets::handler(this, &TfrmQJI020::loadSchools));
}

void TfrmQJI020::DoSearch()
{
    // A scroll signalled while only this first list is open does nothing, because loadSchools
    // waits for both.
    settings::openList(
        cdsClas, GetCodeListSql(QStringLiteral("Q064"), QStringLiteral("EDUC_CLAS"), QStringLiteral("CLAS_NAME")));
    settings::openList(
        cdsArea, GetCodeListSql(QStringLiteral("Q063"), QStringLiteral("AREA_CODE"), QStringLiteral("AREA_NAME")));
}

// The schools of the selected kind and area.
void TfrmQJI020::loadSchools()
{
    // Without both lists there is no pair to select by, as during the first search when cdsArea
    // has not been opened yet.
    if (!cdsClas->isActive() || !cdsArea->isActive())
        return;
    // The code lists are joined as subqueries so that every school row carries the names its edits
    // show; a LEFT JOIN keeps a school whose code has no name. Passing both texts to a single arg
    // call replaces %1 and %2 in one pass, so a percent marker inside the inserted SQL is not
    // replaced again.
    const QString sql
        = QStringLiteral("SELECT S.EDUC_CLAS, K.CLAS_NAME, S.AREA_CODE, R.AREA_NAME, S.EDUC_CODE, S.EDUC_NAME\n"
                         "  FROM QJ020MS S\n"
                         "  LEFT JOIN (%1) K ON K.EDUC_CLAS = S.EDUC_CLAS\n"
                         "  LEFT JOIN (%2) R ON R.AREA_CODE = S.AREA_CODE\n"
                         " WHERE S.EDUC_CLAS = :EDUC_CLAS\n"
                         "   AND S.AREA_CODE = :AREA_CODE\n"
                         " ORDER BY S.EDUC_CODE")
              .arg(GetCodeListSql(QStringLiteral("Q064"), QStringLiteral("EDUC_CLAS"), QStringLiteral("CLAS_NAME")),
                  GetCodeListSql(QStringLiteral("Q063"), QStringLiteral("AREA_CODE"), QStringLiteral("AREA_NAME")));
    // Each pair ties a parameter of the SQL to the list it is taken from; the parameter names
    // equal the field names of those lists, so rename them together.
    loadList(cdsDef, sql, { { QStringLiteral("EDUC_CLAS"), cdsClas }, { QStringLiteral("AREA_CODE"), cdsArea } });
}
