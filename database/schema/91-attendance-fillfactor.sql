-- @postgres
-- A month's approval rewrites every daily-attendance row of a page at once, and the rows grow
-- after they are generated (clock times, remarks, the audit columns of the first change). At
-- fillfactor 50 the new versions fit beside the old ones only while the rows have not grown;
-- rows that did not fit leave the page and write both indexes. At 40 a page keeps room for its
-- rows grown by half. Existing pages keep their layout until the table is rewritten (VACUUM FULL
-- or CLUSTER); new rows follow the setting.
ALTER TABLE QB040MS SET (fillfactor = 40);
