-- A part-time contract period is settled once: whatever the month and pay date a settlement was
-- made under, a second row for the same part-timer and period dates is refused, also when two
-- workstations settle at the same moment.
CREATE UNIQUE INDEX UX_QK030MS_PERIOD ON QK030MS (PART_NO, WORK_FROM_DATE, WORK_TO_DATE);

-- @postgres
-- The foreigner registration number of a part-timer is stored protected like the resident
-- number, which needs the width of the other protected values.
ALTER TABLE QK010MS ALTER COLUMN PART_FOREIGN TYPE VARCHAR(256);
-- @sqlite
ALTER TABLE QK010MS RENAME COLUMN PART_FOREIGN TO OLD_PART_FOREIGN;
-- @sqlite
ALTER TABLE QK010MS ADD COLUMN PART_FOREIGN VARCHAR(256);
-- @sqlite
UPDATE QK010MS SET PART_FOREIGN = OLD_PART_FOREIGN;
-- @sqlite
ALTER TABLE QK010MS DROP COLUMN OLD_PART_FOREIGN;
