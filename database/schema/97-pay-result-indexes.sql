-- The pay run writes every row of QD110MS, QD111DT, QD112DT and QD150MS it produces through each
-- of their indexes, so an index stays only where a statement reads through it (docs/pay-run.md,
-- "Indexes and keys of the pay results"). No statement looks up pay results by their pay date
-- (the readers select a month and pay code and read the date) nor the tax-free amounts by
-- employee: those two indexes go. The lines' indexes by employee and by item code, and every
-- key, stay.
DROP INDEX IF EXISTS IX_QD110MS_DATE;
DROP INDEX IF EXISTS IX_QD150MS_EMP;
