/*
 * Builds a modal address search on top of the TfrmZZI090 form and hands the double-clicked row
 * back to its caller. PickAddress creates the form, blocks in ShowModal and then reads SelectedZip
 * and SelectedAddress, which rgrGridDblClick fills before closing. Choosing a province reloads the
 * city list, and a search binds province, city and road name before the base class's search takes
 * over. Both queries go through the same qryQuery, so each handler prepares its own statement
 * first.
 */
#include "framework/lookup/QZA010.h"

#include "framework/forms/FormBuilder.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/widgets/Handlers.h"

#include <memory>

using namespace insa;
using namespace insa::widgets;

TfrmQZA010::TfrmQZA010(QWidget *parent)
    : TfrmZZI090(parent)
{
    setObjectName(QStringLiteral("frmQZA010"));
    setWindowTitle(QStringLiteral("주소 검색"));
    // A dialog: the caller reads the result after it closes and frees it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(621, 526);

    forms::Builder search(panSearch);
    cmbSearch1 = search.combo(QStringLiteral("cmbSearch1"), QStringLiteral("시/도"), {}, 120);
    cmbSearch1->addItems({ QStringLiteral("강원도"), QStringLiteral("경기도"), QStringLiteral("경상남도"),
        QStringLiteral("경상북도"), QStringLiteral("광주광역시"), QStringLiteral("대구광역시"),
        QStringLiteral("대전광역시"), QStringLiteral("부산광역시"), QStringLiteral("서울특별시"),
        QStringLiteral("세종특별자치시"), QStringLiteral("울산광역시"), QStringLiteral("인천광역시"),
        QStringLiteral("전라남도"), QStringLiteral("전라북도"), QStringLiteral("제주특별자치도"),
        QStringLiteral("충청남도"), QStringLiteral("충청북도") });
    // No query runs for this preset: activated fires only on a user's choice, and it is connected
    // further down. The city list therefore stays unloaded until a province is picked, and the
    // city box shows just its preset text.
    cmbSearch1->setCurrentText(QStringLiteral("전라북도"));
    cmbSearch2 = search.combo(QStringLiteral("cmbSearch2"), QStringLiteral("시/군/구"), {}, 120);
    cmbSearch2->setEditable(true);
    cmbSearch2->setEditText(QStringLiteral("하린군"));
    edt_search_upjang_code = search.edit(QStringLiteral("edt_search_upjang_code"), QStringLiteral("도로명"), 150, 50);

    bbtSave->hide();
    bbtAdd->hide();
    bbtDelete->hide();

    // The columns follow the select list of bbtSearchClick by position: zip code, joined address,
    // post box. rgrGridDblClick reads columns 0 and 1, so a change of order has to be made in all
    // three places.
    MemColumn zip(QStringLiteral("우편번호"), 80);
    zip.alignment = Qt::AlignHCenter;
    MemColumn postBox(QString(), 0);
    postBox.visible = false;
    QVector<MemColumn> columns { zip, MemColumn(QStringLiteral("주소"), 473), postBox };
    for (MemColumn &c : columns)
        c.readOnly = true;
    rgrGrid->setColumns(columns);
    rgrGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);

    connect(cmbSearch1, &QComboBox::activated, this, handler(this, &TfrmQZA010::cmbSearch1Click));
    connect(rgrGrid, &QAbstractItemView::doubleClicked, this, handler(this, &TfrmQZA010::rgrGridDblClick));
}

bool TfrmQZA010::PickAddress(QWidget *parent, QString &zip, QString &address)
{
    // The unique_ptr deletes the picker, which would be a double delete if the dialog also deleted
    // itself on close.
    const std::unique_ptr<TfrmQZA010> picker(forms::createForm<TfrmQZA010>());
    picker->ShowModal(parent);
    // Only a row with both texts empty counts as no choice; an address without a zip code is still
    // returned.
    if (picker->SelectedZip.isEmpty() && picker->SelectedAddress.isEmpty())
        return false;
    zip = picker->SelectedZip;
    address = picker->SelectedAddress;
    return true;
}

void TfrmQZA010::cmbSearch1Click()
{
    qryQuery->prepare(QStringLiteral("SELECT ADDRESS1, ADDRESS2 FROM ZX035MS WHERE ADDRESS1 = :ADDRESS1"
                                     " GROUP BY ADDRESS1, ADDRESS2 ORDER BY ADDRESS1, ADDRESS2"));
    qryQuery->bind(QStringLiteral("ADDRESS1"), cmbSearch1->currentText());
    qryQuery->exec();
    QStringList cities;
    while (qryQuery->next())
        cities << qryQuery->str(1);
    qryQuery->close();
    cmbSearch2->clear();
    cmbSearch2->addItems(cities);
    if (!cities.isEmpty())
        cmbSearch2->setCurrentIndex(0);
}

void TfrmQZA010::bbtSearchClick()
{
    // The road name is bound as a pattern with its LIKE characters escaped.
    qryQuery->prepare(
        QStringLiteral("Select ZIP_CODE, ADDRESS1||' '||ADDRESS2||' '||ADDRESS3 AS ADDRESS, POST_BOX \n"
                       "   FROM  ZX035MS   WHERE  ADDRESS1 = :ADDRESS1 AND  ADDRESS2 = :ADDRESS2 AND  ADDRESS3 LIKE  "
                       ":ADDRESS3 ESCAPE '!'  \n"
                       "  ORDER BY ADDRESS1, ADDRESS2, ADDRESS3, ZIP_CODE, SEQ_NO           "));
    // Province and city must match exactly, while the road name may match anywhere in ADDRESS3.
    qryQuery->bind(QStringLiteral("ADDRESS1"), cmbSearch1->currentText());
    qryQuery->bind(QStringLiteral("ADDRESS2"), cmbSearch2->currentText());
    qryQuery->bind(QStringLiteral("ADDRESS3"), insa::db::likeContains(edt_search_upjang_code->text()));
    TfrmZZI090::bbtSearchClick();
}

void TfrmQZA010::rgrGridDblClick()
{
    // Without a current row the dialog stays open and the selection is untouched.
    const int row = rgrGrid->currentRow();
    if (row < 0)
        return;
    SelectedZip = rgrGrid->text(row, 0);
    SelectedAddress = rgrGrid->text(row, 1);
    bbtCloseClick();
}
