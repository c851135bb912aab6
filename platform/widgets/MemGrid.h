#pragma once

#include <QString>
#include <QStringList>
#include <QTableView>
#include <QVector>
#include <utility>

namespace insa::widgets {

// Data type of an in-memory grid column (decides number cells in exports and footers).
enum class MemDataType { String, Byte, Short, Small, Word, Long, Float };

enum class FooterKind { None, Sum, Count };

struct MemColumn
{
    MemColumn() = default;
    MemColumn(QString title_, int width_ = 80, MemDataType type_ = MemDataType::String, QString format_ = {},
        FooterKind footer_ = FooterKind::None)
        : title(std::move(title_))
        , width(width_)
        , type(type_)
        , format(std::move(format_))
        , footer(footer_)
    {
    }

    QString title;
    int width = 80;
    MemDataType type = MemDataType::String;
    QString format; // display format of numbers and of the footer ("#,##0")
    Qt::Alignment alignment = {};
    bool readOnly = false;
    bool visible = true;
    FooterKind footer = FooterKind::None;
};

class MemGridModel;
class MemGridFooter;

// In-memory grid (rgr, MemGrid): cells are texts, each row carries a state (0 none, 1 existing,
// 2 new, 3 deleted), and a footer row can show sums or counts under the columns.
class MemGrid : public QTableView
{
    Q_OBJECT
public:
    enum RowState { None = 0, Existing = 1, New = 2, Deleted = 3 };

    explicit MemGrid(QWidget *parent = nullptr);
    ~MemGrid() override;

    void setColumns(const QVector<MemColumn> &columns);
    const QVector<MemColumn> &columns() const;
    MemColumn &column(int index);
    int columnCount() const;

    int rowCount() const;
    // Adds empty rows (state 0) or drops rows at the end.
    void setRowCount(int count);
    void clear() { setRowCount(0); }
    QString text(int row, int column) const;
    void setText(int row, int column, const QString &text);
    QStringList rowTexts(int row) const;
    // A new empty row at the end (state 0); returns its index.
    int appendRow();
    void insertRow(int row);
    // Removes the row (rowDeleting is emitted first).
    void deleteRow(int row);

    int rowState(int row) const;
    void setRowState(int row, int state);
    // Every row back to state 0 (after a save).
    void clearRowStates();

    int currentRow() const;
    void setCurrentRow(int row);

    void sortByColumn(int column, Qt::SortOrder order);

    void setFooterVisible(bool visible);
    bool isFooterVisible() const;
    QString footerText(int column) const;
    void recalcFooters();

Q_SIGNALS:
    // The user changed a cell (a row in state 0 becomes 1).
    void valueChanged(int row, int column);
    void rowDeleting(int row);
    void titleClicked(int column);
    void footersCalculated();

protected:
    void updateGeometries() override;

private:
    MemGridModel *m_model;
    MemGridFooter *m_footer;
    QStringList m_footerTexts;
};

} // namespace insa::widgets
