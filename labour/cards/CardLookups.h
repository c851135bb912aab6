#pragma once

#include <QString>

class TPopupBtn;

namespace insa::db {
class Connection;
}

namespace insa::labour::cards {

// The lowest labourer number the card look-ups list: company information value 9A, "16160001"
// by default.
QString lowestLabourerNo(db::Connection &connection);

// Sets a look-up button to list the labourers from `lowest` upward with contract kind and
// readable resident number; typed text matches part of the number or of the name. The search
// look-up returns name and number; the holder look-up (`holder`) returns number, name, contract
// kind, resident number, HR department code and name, and department code and name.
void setLabourerLookup(TPopupBtn *button, const QString &lowest, bool holder);

} // namespace insa::labour::cards
