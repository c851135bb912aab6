-- @postgres
-- Daily attendance and overtime rows are updated in place many times (the approval flags of
-- every level, results, closings). Half-full pages let PostgreSQL keep the new row version on the
-- same page without touching the indexes (heap-only updates): a department's approval of a
-- month then rewrites the rows instead of the rows and both indexes. SQLite has no such setting.
ALTER TABLE QB040MS SET (fillfactor = 50);

-- @postgres
ALTER TABLE QB060MS SET (fillfactor = 50);
