-- @postgres
-- Room on the leaf pages of the pay lines' primary keys for a rerun of the month. A run writes its
-- lines in key order, and a key written in order fills its leaf pages; a rerun takes the month's
-- lines back and writes them again in the same transaction, so every new key lands beside the old
-- one, still in the index until the deletion is committed, and split every page of the month. Half
-- filled pages hold both: a rerun's 440,000 allowance lines took 6.2-6.5 s to write instead of
-- 7.8-8.8 s. A month written once keeps its key about twice the minimum size, which a month
-- written over ends up at anyway. SQLite writes a rerun over the earlier lines in place and has
-- no such setting.
ALTER INDEX PK_QD111DT SET (fillfactor = 50);

-- @postgres
ALTER INDEX PK_QD112DT SET (fillfactor = 50);
