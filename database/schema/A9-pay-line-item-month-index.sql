-- The pay run reads earlier months' allowance lines of a few items: the regular bonus (C004 of the
-- '02' runs of the last twelve months) and the items counted for the average pay of suspension
-- days (the last three months). By item alone each of those reads went through every line of the
-- item ever paid, or through every line of the three months; by item and month it reads the
-- months it needs. The index stays the one index by item (the item catalogue's "in use" check and
-- the key from QD020MS use its first column), so writing a line costs what it did.
DROP INDEX IF EXISTS IX_QD111DT_ALLW;
CREATE INDEX IX_QD111DT_ALLW ON QD111DT (ALLW_CODE, PAY_YM);
