-- @postgres
-- The amounts a labourer's month deducts from his pay as their screens type them: the other
-- deductions of the monthly adjustments (QG121DT, QGI126) and the salon deduction (QG124DT, QGI129
-- and the salon transfer, which totals the salon visits) are amounts to deduct, never below zero: a
-- negative one would pay the labourer an amount no pay item shows. (The insurance back deductions of
-- QG120DT stay signed: the settlement at leaving writes a refund of overpaid insurance below zero.)
-- The rows already kept are left as they are (NOT VALID).
ALTER TABLE QG121DT ADD CONSTRAINT CK_QG121DT_DEDU_AMOU CHECK (DEDU_AMOU >= 0) NOT VALID;
-- @postgres
ALTER TABLE QG121DT ADD CONSTRAINT CK_QG121DT_DEDU_ADD_AMOU CHECK (DEDU_ADD_AMOU >= 0) NOT VALID;
-- @postgres
ALTER TABLE QG124DT ADD CONSTRAINT CK_QG124DT_HAIR_PAYM CHECK (HAIR_PAYM >= 0) NOT VALID;
