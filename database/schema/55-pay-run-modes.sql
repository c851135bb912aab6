-- The calculation state of a retirement settlement, read by the leaver pay settlement:
-- NULL or blank never saved, 'N' saved and not calculated, 'Y' calculated.
ALTER TABLE QE010MS ADD COLUMN RCAL_CALC_YN VARCHAR(1);
