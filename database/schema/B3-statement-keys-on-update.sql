-- @postgres
-- The pay lines' statement keys made again with their update checks looking only at the keys an
-- update changed (insa_statement_key, database/functions/B0-statement-keys.sql): a rerun of the
-- pay run updates a month's results and lines in place without changing a key, and the checks of
-- all its keys, planned on statistics that may not yet know the month, had nothing to find.
SELECT insa_statement_key('FK_QD111DT_QD110MS', 'QD111DT', 'PAY_YM,PAY_CODE,EMP_NO', 'QD110MS', 'PAY_YM,PAY_CODE,EMP_NO');

-- @postgres
SELECT insa_statement_key('FK_QD111DT_QD020MS', 'QD111DT', 'ALLW_CODE', 'QD020MS', 'ALLW_CODE');

-- @postgres
SELECT insa_statement_key('FK_QD112DT_QD110MS', 'QD112DT', 'PAY_YM,PAY_CODE,EMP_NO', 'QD110MS', 'PAY_YM,PAY_CODE,EMP_NO');

-- @postgres
SELECT insa_statement_key('FK_QD112DT_QD030MS', 'QD112DT', 'DEDU_CODE', 'QD030MS', 'DEDU_CODE');
