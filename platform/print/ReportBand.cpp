/*
 * Makes the items of a band and keeps them in the order they were added, which is also their
 * drawing order. The typed adders share one path: build a ReportItem of one kind, set just the
 * properties passed in, and give it to add(), which stores it. The band owns the item; the caller
 * gets a plain pointer for further settings such as word wrap or colour.
 */
#include "platform/print/ReportBand.h"

namespace insa::print {

ReportItem *ReportBand::add(std::unique_ptr<ReportItem> item)
{
    // The vector holds pointers, so its growth moves those and not the items: a pointer returned
    // earlier stays good as long as the band lives. The result is read from back() because the
    // parameter is null after the move.
    m_items.push_back(std::move(item));
    return m_items.back().get();
}

ReportItem *ReportBand::addLabel(
    const QString &name, const QRectF &rect, const QString &text, const QFont &font, Qt::Alignment alignment)
{
    auto item = std::make_unique<ReportItem>(ReportItem::Label, name, rect);
    item->setText(text);
    item->setFont(font);
    item->setAlignment(alignment);
    return add(std::move(item));
}

ReportItem *ReportBand::addField(
    const QString &name, const QRectF &rect, const QString &field, const QFont &font, Qt::Alignment alignment)
{
    auto item = std::make_unique<ReportItem>(ReportItem::Field, name, rect);
    item->setField(field);
    item->setFont(font);
    item->setAlignment(alignment);
    return add(std::move(item));
}

ReportItem *ReportBand::addSystem(
    const QString &name, const QRectF &rect, ReportItem::SystemValue value, const QFont &font, Qt::Alignment alignment)
{
    auto item = std::make_unique<ReportItem>(ReportItem::System, name, rect);
    item->setSystemValue(value);
    item->setFont(font);
    item->setAlignment(alignment);
    return add(std::move(item));
}

ReportItem *ReportBand::addShape(const QString &name, const QRectF &rect, const QPen &pen, const QBrush &brush)
{
    auto item = std::make_unique<ReportItem>(ReportItem::Shape, name, rect);
    item->setPen(pen);
    item->setBrush(brush);
    return add(std::move(item));
}

ReportItem *ReportBand::addPicture(const QString &name, const QRectF &rect, const QImage &picture)
{
    auto item = std::make_unique<ReportItem>(ReportItem::Picture, name, rect);
    item->setPicture(picture);
    return add(std::move(item));
}

ReportItem *ReportBand::addCount(const QString &name, const QRectF &rect, const QFont &font, Qt::Alignment alignment)
{
    auto item = std::make_unique<ReportItem>(ReportItem::Count, name, rect);
    item->setFont(font);
    item->setAlignment(alignment);
    return add(std::move(item));
}

ReportItem *ReportBand::addSum(const QString &name, const QRectF &rect, const QString &field, const QString &format,
    const QFont &font, Qt::Alignment alignment)
{
    // Holds the field name and format only, no running total.
    auto item = std::make_unique<ReportItem>(ReportItem::Sum, name, rect);
    item->setField(field);
    item->setFormat(format);
    item->setFont(font);
    item->setAlignment(alignment);
    return add(std::move(item));
}

ReportItem *ReportBand::item(const QString &name) const
{
    // Names are compared case-sensitively and need not be unique; with duplicates the item added
    // first is found.
    for (const auto &i : m_items)
        if (i->name() == name)
            return i.get();
    return nullptr;
}

} // namespace insa::print
