-- The period of the work at a previous employer in the settlement year (QEI115).
ALTER TABLE QE022DT ADD COLUMN YCAL_BGN_DATE VARCHAR(10);
ALTER TABLE QE022DT ADD COLUMN YCAL_END_DATE VARCHAR(10);
