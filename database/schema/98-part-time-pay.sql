-- A part-time contract period is settled once: whatever the month and pay date a settlement was
-- made under, a second row for the same part-timer and period dates is refused, also when two
-- workstations settle at the same moment.
CREATE UNIQUE INDEX UX_QK030MS_PERIOD ON QK030MS (PART_NO, WORK_FROM_DATE, WORK_TO_DATE);
