#pragma once

#include "platform/data/DataSet.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/MemGrid.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/RadioGroup.h"

#include <QBoxLayout>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

namespace insa::forms {

// Code items of a combo box: (name, code).
using CodeItems = QVector<QPair<QString, QString>>;

// Builds a screen's controls, one line of code per control, into a panel:
//
//   Builder s(panSearch);                       // side by side (the search panel's row)
//   edtSearchCODE = s.edit("edtSearchCODE", "코드", 80);
//   Builder in(panInput);                       // one control per line, caption on the left
//   medJOIN_DATE = in.dateEdit("medJOIN_DATE", "입사일");
//   rgrList = Builder(panDisp).grid("rgrList", cdsList, {{"CODE", "코드", 80}, {"NAME", "이름", 150}});
//
// A caption becomes a label named "lbl" + the control's stem (edtCODE -> lblCODE), which also
// names the field in messages. Whether controls go side by side or one per line follows the
// panel's content layout (horizontal or vertical); row() starts a line of several controls.
class Builder
{
public:
    explicit Builder(widgets::Panel *panel);
    Builder(QWidget *container, QBoxLayout *layout);

    // A line of side-by-side controls inside a one-per-line panel.
    Builder row();
    QWidget *container() const { return m_container; }
    QBoxLayout *layout() const { return m_layout; }
    // Width of the caption labels of one-per-line panels.
    Builder &captionWidth(int width);

    widgets::Panel *panel(
        const QString &name, widgets::Panel::Bevel bevel = widgets::Panel::Bevel::None, int height = 0);
    widgets::Label *label(const QString &name, const QString &text);
    widgets::Edit *edit(const QString &name, const QString &caption = {}, int width = 0, int maxLength = 0);
    widgets::MaskEdit *maskEdit(const QString &name, const QString &caption, const QString &mask, int width = 0);
    // A masked date edit 'YYYY-MM-DD' (its name should end in DATE, so it is checked on exit).
    widgets::MaskEdit *dateEdit(const QString &name, const QString &caption = {});
    widgets::Memo *memo(const QString &name, const QString &caption = {}, int height = 60);
    widgets::CheckBox *check(const QString &name, const QString &caption);
    widgets::RadioGroup *radioGroup(
        const QString &name, const QString &caption, const QStringList &items, int columns = 0);
    widgets::DatePicker *datePicker(const QString &name, const QString &caption = {});
    widgets::ComboBox *combo(
        const QString &name, const QString &caption = {}, const CodeItems &items = {}, int width = 0);
    widgets::Button *button(const QString &name, const QString &caption);

    widgets::DBEdit *dbEdit(
        const QString &name, const QString &caption, data::DataSet *dataSet, const QString &field, int width = 0);
    widgets::DBComboBox *dbCombo(const QString &name, const QString &caption, data::DataSet *dataSet,
        const QString &field, const CodeItems &items, int width = 0);
    widgets::DBMemo *dbMemo(
        const QString &name, const QString &caption, data::DataSet *dataSet, const QString &field, int height = 60);
    widgets::DBCheckBox *dbCheck(
        const QString &name, const QString &caption, data::DataSet *dataSet, const QString &field);

    widgets::Grid *grid(const QString &name, data::DataSet *dataSet, const QVector<widgets::GridColumn> &columns = {});
    widgets::MemGrid *memGrid(const QString &name, const QVector<widgets::MemColumn> &columns);

    // Any other control, placed like the built-in ones.
    template <class T> T *add(const QString &name, const QString &caption = {}, int width = 0)
    {
        auto *w = new T(m_container);
        place(w, name, caption, width);
        return w;
    }

    // A client dataset owned by `owner` (the form), named "cds...".
    static data::DataSet *dataSet(QObject *owner, const QString &name);

private:
    void place(QWidget *control, const QString &name, const QString &caption, int width, int stretch = 0);
    bool sideBySide() const;

    QWidget *m_container;
    QBoxLayout *m_layout;
    int m_captionWidth = 90;
};

} // namespace insa::forms
