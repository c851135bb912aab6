-- The days d a retirement or interim settlement took its average wage over, written by the
-- calculation, so that its statement shows the 30-day shares that make up that average wage.
-- Rows calculated before keep it empty and print their stored averages until calculated again.
ALTER TABLE QE010MS ADD COLUMN RCAL_AVG_DAY NUMERIC(3);
