-- @postgres
-- A rerun writes the month's results over themselves in place (the pay run's write-over): an
-- update that finds room on the row's own page is heap-only and touches none of the table's
-- indexes, where a row removed and inserted again goes through every index, past the removed
-- row's entry that stays until the transaction ends. A month is written in key order and fills
-- its pages; half of each page is kept free for the new version of its rows. Rows written
-- before this setting keep their pages; the months written after it take twice the pages.
-- SQLite writes over in place without such a setting.
ALTER TABLE QD110MS SET (fillfactor = 50);

-- @postgres
ALTER TABLE QD111DT SET (fillfactor = 50);

-- @postgres
ALTER TABLE QD112DT SET (fillfactor = 50);

-- @postgres
ALTER TABLE QD150MS SET (fillfactor = 50);
