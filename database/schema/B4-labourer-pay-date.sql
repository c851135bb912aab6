-- The pay date of a labourer's monthly result: the date its settlement paid the month with (the
-- pay date given to PR_QGI120_01, else the 15th of the month, at which it then reckons the taxes).
-- The mailed wage statement shows it. Results settled before the column existed take the 15th.
ALTER TABLE QG120MS ADD COLUMN PAY_DATE VARCHAR(10);
UPDATE QG120MS SET PAY_DATE = SUBSTR(OCCU_MONT, 1, 4) || '-' || SUBSTR(OCCU_MONT, 5, 2) || '-15' WHERE PAY_DATE IS NULL;
