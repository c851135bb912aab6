-- The national holidays ('MM-DD' of every year) on which no family event leave '36' is planned: the
-- personal plan screen (QBI020) and, on PostgreSQL, the server's rule of the plan days
-- (insa_plan_limit_refusal) read them here.
CREATE VIEW NATIONAL_HOLIDAYS (MONTH_DAY) AS
SELECT '03-01' UNION ALL SELECT '08-15' UNION ALL SELECT '10-03' UNION ALL SELECT '10-09';
