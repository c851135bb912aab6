-- The pay day of the demo company: the 16th, so that pay months and plan months (16th to 15th)
-- are the same periods.
UPDATE QJ010MS SET PAY_DATE = '16';
