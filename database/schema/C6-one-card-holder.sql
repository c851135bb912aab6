-- An RF card of the canteen has one holder at a time: the card screen takes the card from its
-- former holder before it gives it to another.
CREATE UNIQUE INDEX UX_QF010MS_CARDNO_RF ON QF010MS (CARDNO_RF) WHERE CARDNO_RF IS NOT NULL;
